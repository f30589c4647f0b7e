/*
 * Holds the process-wide sign-in state and booking hand-over as function-local statics created on
 * first use, and derives the user key.
 */
#include "app/signinstate.h"

namespace orbadil::app {

SignInState& signInState() {
    static SignInState state;
    return state;
}

QVariant signedInUserKey() {
    const QString& user = signInState().user;
    return user.isEmpty() ? QVariant() : QVariant(user.toInt());
}

BookingHandOver& bookingHandOver() {
    static BookingHandOver handOver;
    return handOver;
}

}  // namespace orbadil::app
