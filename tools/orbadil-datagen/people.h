#pragma once

#include "orbadil-datagen/random.h"
#include "orbadil-datagen/textline.h"

// Names, phones and e-mail addresses as the counter staff type them.
namespace orbadil::datagen::people {

// "MARIA APARECIDA DOS SANTOS"; mail gets "maria.santos" when given. With slips, a few names
// keep a trailing blank or a double blank, as old typed data has.
void personName(Random& random, bool female, TextLine& name, TextLine* mail, bool slips);
// "PET SHOP FONSECA LTDA"; mail gets "contato.fonseca".
void companyName(Random& random, TextLine& name, TextLine* mail);
// A mail local part and a domain.
void email(Random& random, const TextLine& local, TextLine& out);

// "(36)34561200", "(36)3456-1200" or "3456-1200".
void landline(Random& random, TextLine& out);
// "(36)98877-6655" or "(36)988776655".
void mobile(Random& random, TextLine& out);
// "7.654.321", "12.908.774" or "MG-12.908.774".
void identityCard(Random& random, TextLine& out);

}  // namespace orbadil::datagen::people
