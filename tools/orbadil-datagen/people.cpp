/*
 * Builds names, e-mail local parts, phone numbers and identity numbers by appending to TextLine
 * buffers from a caller's Random. The output for a given stream is fixed by the order of the
 * draws. Names and surnames are drawn with skewed(), so entries early in each list come up more
 * often.
 */
#include "orbadil-datagen/people.h"

#include "orbadil-datagen/words.h"

namespace orbadil::datagen::people {

namespace {

// Names are cut to this width. The mail part is built afterwards from the drawn indices, so it can
// keep a surname the cut removed from the name.
constexpr std::size_t kNameWidth = 50;

std::uint32_t name(Random& random, const words::Names& names) {
    return random.skewed(names.size());
}

void areaCode(Random& random, TextLine& out) {
    // 85% the first code, half of the rest the second (7.5%), otherwise the third (7.5%).
    out.add('(').add(random.perMille(850) ? "36" : random.perMille(500) ? "31" : "38").add(')');
}

}  // namespace

void personName(Random& random, bool female, TextLine& out, TextLine* mail, bool slips) {
    const words::Names& firsts = female ? words::femaleNames() : words::maleNames();
    const words::Names& surnames = words::surnames();
    const std::uint32_t first = name(random, firsts);
    out.add(firsts[first]);
    // With slips, 0.5% of names get a double blank after the first name.
    if (slips && random.perMille(5)) out.add(' ');
    // 25% add a second given name, 20% a particle, and 65% a second surname. The mail uses the
    // last surname drawn.
    if (random.perMille(250)) out.add(' ').add(firsts[name(random, firsts)]);
    if (random.perMille(200)) out.add(' ').add(random.pick(words::particles()));
    std::uint32_t last = name(random, surnames);
    out.add(' ').add(surnames[last]);
    if (random.perMille(650)) {
        last = name(random, surnames);
        out.add(' ').add(surnames[last]);
    }
    out.cutToWidth(kNameWidth);
    // The trailing blank is added after the cut, so the width limit never removes it.
    if (slips && random.perMille(10)) out.add(' ');
    if (mail) mail->add(firsts.plain(first)).add('.').add(surnames.plain(last));
}

void companyName(Random& random, TextLine& out, TextLine* mail) {
    const std::uint32_t surname = name(random, words::surnames());
    out.add(random.pick(words::companyKinds())).add(' ').add(words::surnames()[surname]);
    const std::string_view suffix = random.pick(words::companySuffixes());
    // An empty suffix adds no blank.
    if (!suffix.empty()) out.add(' ').add(suffix);
    out.cutToWidth(kNameWidth);
    if (mail) mail->add("contato.").add(words::surnames().plain(surname));
}

void email(Random& random, const TextLine& local, TextLine& out) {
    out.add(local.view());
    // 40% of addresses get a number from 0 to 99 before the domain.
    if (random.perMille(400)) out.number(random.below(100));
    out.add('@').add(random.pick(words::mailDomains()));
}

void landline(Random& random, TextLine& out) {
    // Eight digits in [30000000, 35999999]. Each of the three forms is equally likely. For
    // example, 34561200 splits by /10000 and %10000 into 3456-1200.
    const unsigned number = 30000000 + random.below(6000000);
    switch (random.below(3)) {
        case 0:
            areaCode(random, out);
            out.digits(number, 8);
            break;
        case 1:
            areaCode(random, out);
            out.digits(number / 10000, 4).add('-').digits(number % 10000, 4);
            break;
        default:
            out.digits(number / 10000, 4).add('-').digits(number % 10000, 4);
    }
}

void mobile(Random& random, TextLine& out) {
    // Nine digits in [981000000, 999989999]. 80% are written split 5-4.
    const unsigned number = 981000000 + random.below(18990000);
    areaCode(random, out);
    if (random.perMille(800))
        out.digits(number / 10000, 5).add('-').digits(number % 10000, 4);
    else
        out.digits(number, 9);
}

void identityCard(Random& random, TextLine& out) {
    if (random.perMille(150)) out.add("MG-");
    // In [1000000, 18999999]: below ten million one leading digit, else two. For example, 12908774
    // gives 12.908.774.
    const unsigned number = 1000000 + random.below(18000000);
    if (number >= 10000000)
        out.digits(number / 1000000, 2);
    else
        out.digits(number / 1000000, 1);
    out.add('.').digits(number / 1000 % 1000, 3).add('.').digits(number % 1000, 3);
}

}  // namespace orbadil::datagen::people
