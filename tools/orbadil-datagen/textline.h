#pragma once

#include <cstddef>
#include <string_view>

namespace orbadil::datagen {

// A short text composed in place, without allocating: a name, a phone, an e-mail.
class TextLine {
  public:
    TextLine& add(std::string_view text);
    TextLine& add(char c);
    // value in exactly width digits, zeros in front.
    TextLine& digits(unsigned long long value, int width);
    // value in as many digits as it has.
    TextLine& number(unsigned long long value);
    void clear() {
        size_ = 0;
        null_ = false;
    }
    // A value the row leaves null, as old records do for a field never filled.
    void markNull() {
        size_ = 0;
        null_ = true;
    }
    bool isNull() const { return null_; }
    // Cut to at most `characters` UTF-8 characters, at a word's end when one is near.
    void cutToWidth(std::size_t characters);
    std::string_view view() const { return {text_, size_}; }
    bool empty() const { return size_ == 0; }

  private:
    static constexpr std::size_t kCapacity = 240;
    char text_[kCapacity];
    std::size_t size_ = 0;
    bool null_ = false;
};

}  // namespace orbadil::datagen
