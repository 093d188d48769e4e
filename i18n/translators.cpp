/*
 * Hands each component's labels, paired with their text keys, to `translate` with the device
 * language read at that moment.
 */
#include "i18n/translators.h"

#include "i18n/catalog.h"
#include "i18n/language.h"

namespace casino {

using i18n::deviceLanguage;
using i18n::translate;

void LTranslator::start() {
    translate(deviceLanguage(), i18n::kAllTranslated, "LTranslator",
              {{"abouttext2", abouttext2}, {"abouttext3", abouttext3}});
}

// The copy must follow `translate`, or `Section2` would repeat the untranslated `Section1`; it is
// skipped when either label is null.
void ButtonsTranslator::start() {
    translate(deviceLanguage(), i18n::kAllTranslated, "ButtonsTranslator",
              {{"SupportText", SupportText},
               {"WheelText", WheelText},
               {"Section1", Section1},
               {"SuppotrtDevText", SuppotrtDevText}});
    // Also in English: the second notice always repeats the first.
    if (Section1 && Section2) Section2->setText(Section1->text());
}

void PaBTranslator::start() {
    translate(deviceLanguage(), i18n::kAllTranslated, "PaBTranslator", {{"PaBText", PaBText}});
}

// Passes the smaller `kNoticeLanguages`, so a French device keeps the scene's English here.
void SupportTranslator::start() {
    translate(deviceLanguage(), i18n::kNoticeLanguages, "SupportTranslator", {{"Text", Text}});
}

}  // namespace casino
