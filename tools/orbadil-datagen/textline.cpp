/*
 * Builds short texts in a fixed 240-byte buffer and silently drops whatever does not fit, so
 * composing a name never allocates. cutToWidth() trims by UTF-8 characters rather than by bytes,
 * and prefers to end at a word.
 */
#include "orbadil-datagen/textline.h"

#include <algorithm>
#include <cstring>

namespace orbadil::datagen {

TextLine& TextLine::add(std::string_view text) {
    // Copies only as many bytes as remain in the buffer.
    const std::size_t n = std::min(text.size(), kCapacity - size_);
    std::memcpy(text_ + size_, text.data(), n);
    size_ += n;
    return *this;
}

TextLine& TextLine::add(char c) {
    if (size_ < kCapacity) text_[size_++] = c;
    return *this;
}

TextLine& TextLine::digits(unsigned long long value, int width) {
    char buffer[24];
    for (int i = width - 1; i >= 0; --i, value /= 10) buffer[i] = char('0' + value % 10);
    return add(std::string_view(buffer, std::size_t(width)));
}

TextLine& TextLine::number(unsigned long long value) {
    int width = 1;
    // Counts the digits of value; 0 still gets one digit.
    for (unsigned long long rest = value / 10; rest > 0; rest /= 10) ++width;
    return digits(value, width);
}

void TextLine::cutToWidth(std::size_t characters) {
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i < size_; ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and do not start a character.
        const bool continuation = (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80;
        // Stops on the first byte of character number characters + 1, so i is the byte length of
        // the first `characters` characters.
        if (!continuation && count++ == characters) break;
    }
    if (i >= size_) return;
    std::size_t cut = i;
    while (cut > 0 && text_[cut - 1] != ' ') --cut;
    // A word end is kept only when it lies past half the cut. For 60 characters cut to 50 with a
    // space at byte 44, cut is 45, which is more than 25, so the text ends there and the trailing
    // space is trimmed.
    size_ = cut > i / 2 ? cut : i;
    while (size_ > 0 && text_[size_ - 1] == ' ') --size_;
}

}  // namespace orbadil::datagen
