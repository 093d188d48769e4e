// The translated labels: which language each translator writes, the copy of the second
// notice, the quoted rows, and what happens with a missing or broken language file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "i18n/catalog.h"
#include "i18n/english.h"
#include "i18n/language.h"
#include "app/odds_card.h"
#include "core/comfort/comfort.h"
#include "core/history/profile_section.h"
#include "core/history/profile_texts.h"
#include "core/kit/auto_play.h"
#include "core/rounds/rounds_section.h"
#include "core/rounds/rounds_texts.h"
#include "core/kit/info_panel.h"
#include "core/limits/large_text.h"
#include "core/limits/limits.h"
#include "core/limits/settings_page.h"
#include "games/crash/auto_cash_out.h"
#include "i18n/page_texts.h"
#include "i18n/play_words.h"
#include "i18n/reminder.h"
#include "core/wallet/balance_memory.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

namespace english = i18n::english;

// The tests set the device's culture first and then load a scene, since the labels are read from
// the loaded scene. After another change of culture they load it again; only the settings page is
// expected to follow a change while it stays open.
class Texts : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        h().ads().interstitialLoaded = false;
    }
    void lang(const std::string& code) { engine().locale().setDeviceCulture(code); }
    // The count runs on for the whole test and is not reset by a scene load, so a test that checks
    // several languages in a row has to compare it with an earlier reading.
    int textWarnings() { return warnings("Texts:"); }
};

// ---------------------------------------------------------------- the lobby's captions

TEST(DeviceLanguage, LocaleTagsNameTheirLanguage) {
    using i18n::Language;
    // The tags cover both separators, mixed case and trailing parts: "EL_gr" is cut at the
    // underscore and matched without regard to case, while "uk_UA@euro" drops its region and
    // modifier. The first part must match whole, so "ukr" is not shortened to "uk". Three codes,
    // "nb", "nn" and "no", lead to the one Norwegian.
    struct Case {
        const char* tag;
        Language want;
    } const cases[] = {
        {"de", Language::German},
        {"pt-BR", Language::Portuguese},
        {"nb_NO.UTF-8", Language::Norwegian},
        {"nn", Language::Norwegian},
        {"no", Language::Norwegian},
        {"EL_gr", Language::Greek},
        {"en-GB", Language::English},
        {"zh-Hans-CN", Language::Other},
        {"", Language::Other},
        {"uk_UA@euro", Language::Ukrainian},
        {"ukr", Language::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(i18n::languageFromCode(c.tag), c.want);
    }
}

TEST_F(Texts, LobbyCaptionsFollowTheDeviceLanguageAndSectionTwoAlwaysCopiesSectionOne) {
    // Section2 has no column of its own, because it is checked against the text of Section1 in
    // every row. The zh-CN row stands for a device whose language has no translation and must get
    // the same English as en-US.
    struct Case {
        const char* lang;
        std::string_view support, wheel, section1, supportDev;
    } const cases[] = {
        {"en-US", english::kSupportText, english::kWheelText, english::kSection1, english::kSuppotrtDevText},
        {"zh-CN", english::kSupportText, english::kWheelText, english::kSection1, english::kSuppotrtDevText},
        {"de-DE", "SPIELERUNTERSTÜTZUNG", "DREHE DAS RAD ALLE 10 MINUTEN",
         "DIESER ABSCHNITT BEFINDET SICH NOCH IN DER ENTWICKLUNG", "UNTERSTÜTZEN SIE DEN ENTWICKLER"},
        {"ru-RU", "Поддержка для игроков", "Вращай колесо каждые 10 минут", "этот раздел ещё в разработке",
         "Поддержи разработчика"},
        {"ja-JP", "プレイヤーサポート", "10分ごとにホイールを回す", "このセクションはまだ開発中です",
         "開発者をサポート"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        lang(c.lang);
        h().load("Main");
        EXPECT_EQ(h().textOf("SupportText"), c.support);
        EXPECT_EQ(h().textOf("WheelText"), c.wheel);
        EXPECT_EQ(h().textOf("Section1"), c.section1);
        EXPECT_EQ(h().textOf("SuppotrtDevText"), c.supportDev);
        EXPECT_EQ(h().textOf("Section2"), c.section1);
    }
    // This total also covers zh-CN: a language that is not translated falls back to English
    // silently, unlike a translated one whose file is missing.
    EXPECT_EQ(textWarnings(), 0);
}

TEST_F(Texts, GermanRowsAreWrittenExactly) {
    lang("de");
    h().load("About");
    EXPECT_EQ(h().textOf("abouttext3"), "BEWERTEN");
    // The spaces on both sides of each line break belong to the expected text, so a file that
    // trims them fails here even though the label would look much the same.
    EXPECT_EQ(h().textOf("abouttext2"),
              "HALLO, ICH BIN DER ENTWICKLER. \n \n ICH HABE DIESES SPIEL ALLEINE ENTWICKELT UND BRAUCHE WIRKLICH "
              "DEINE HILFE. \n \n BITTE HINTERLASSE EINE BEWERTUNG ODER EINE REZENSION FÜR DIESES SPIEL. DAS DAUERT "
              "NUR EIN PAAR SEKUNDEN, ABER ES HILFT MIR SEHR. \n \n DANKE!");
    h().load("Chests");
    EXPECT_EQ(h().textOf("PaBText"), "Platzieren Sie eine Wette, um das Spiel zu starten");
    h().load("Support");
    EXPECT_EQ(h().textOf("Text"),
              "Ich habe dieses Spiel zur Unterhaltung erstellt, aber ich verstehe, dass es für einige Menschen mit "
              "einer ernsthaften Sucht (Spielsucht) verbunden sein kann. \n \n Es ist wichtig, sich daran zu "
              "erinnern, dass selbst das Spielen eines Casino-Simulators die Sucht verstärken und intensivieren kann "
              "und für einige Menschen der Anfang davon sein kann. Dieser Abschnitt wird entwickelt, um Ihnen zu "
              "helfen, die Risiken zu erkennen und Schritte zu unternehmen, um das Glücksspiel vollständig "
              "aufzugeben. \n \n Dieser Abschnitt ist noch in Entwicklung, aber später wird hier Informationen über "
              "den Kampf gegen die Spielsucht und die Gefahren des Glücksspiels veröffentlicht. Wenn Sie Ihre eigene "
              "Geschichte über den Kampf gegen die Sucht oder nützliche Informationen haben, die Sie teilen möchten, "
              "werde ich diese gerne hier veröffentlichen.");
}

// One device language has to reach four scene translators and the reminder, which no scene shows.
// Each scene is loaded after the culture is set, and the reminder is asked for directly.
TEST_F(Texts, PolishDeviceGetsPolishFromEveryTranslatorAndTheReminder) {
    lang("pl-PL");
    h().load("Main");
    EXPECT_EQ(h().textOf("SupportText"), "WSPARCIE DLA GRACZY");
    EXPECT_EQ(h().textOf("Section2"), h().textOf("Section1"));
    h().load("About");
    EXPECT_EQ(h().textOf("abouttext3"), "OCEŃ");
    h().load("Chests");
    EXPECT_EQ(h().textOf("PaBText"), "Postaw zakład, aby rozpocząć grę");
    h().load("Support");
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // "begins with". The other checks of long or changing texts below use the same form.
    EXPECT_EQ(h().textOf("Text").rfind("Stworzyłem tę grę dla rozrywki", 0), 0u);
    // Without an argument the reminder takes the language of the device; the table test further
    // down passes the language itself and needs no device.
    const i18n::ReminderText r = i18n::dailyBonusReminder();
    EXPECT_EQ(r.title, "Dostępny bonus dzienny");
    EXPECT_EQ(r.text, "Nie zapomnij odebrać swojego dziennego bonusu!");
}

TEST_F(Texts, CzechDeviceKeepsTheEnglishNoticeWhileTheButtonsAreCzech) {
    lang("cs-CZ");
    h().load("Main");
    EXPECT_EQ(h().textOf("SupportText"), "PODPORA HRÁČŮ");
    h().load("Support");
    EXPECT_EQ(h().textOf("Text"), english::kSupportNotice);
    EXPECT_EQ(textWarnings(), 0);  // Czech has no notice, and that is no fault of its file
}

// Each text is compared with its English rather than with a fixed translation, so a language added
// to the list is covered without a new row here. A translation spelled exactly like the English
// would count as missing.
TEST_F(Texts, EveryTranslatedLanguageHasAllItsTexts) {
    for (const i18n::LanguageCode& l : i18n::kTranslated) {
        SCOPED_TRACE(std::string(l.code));
        lang(std::string(l.code));
        h().load("Main");
        EXPECT_NE(h().textOf("SupportText"), english::kSupportText);
        EXPECT_NE(h().textOf("SuppotrtDevText"), english::kSuppotrtDevText);
        h().load("About");
        EXPECT_NE(h().textOf("abouttext2"), english::kAboutText2);
        h().load("Chests");
        EXPECT_NE(h().textOf("PaBText"), english::kPaBText);
        h().load("Support");
        // The notice and the reminder exist in fewer languages than the buttons do. The flag makes
        // the two checks below work both ways: a language in the set must differ from the English,
        // and one outside it, such as Czech, must show exactly the English.
        const bool notice = i18n::kNoticeLanguages.contains(l.language);
        EXPECT_EQ(h().textOf("Text") != english::kSupportNotice, notice);
        EXPECT_EQ(i18n::dailyBonusReminder().title != english::kReminderTitle, notice);
    }
    EXPECT_EQ(textWarnings(), 0);
}

// The language is handed in directly, so this runs without the fixture. Japanese is among the rows
// that expect English although its lobby labels are translated: having a texts file does not by
// itself give a language a reminder.
TEST(DailyBonusReminder, SixLanguageTable) {
    struct Case {
        i18n::Language lang;
        const char *title, *text;
    } const cases[] = {
        {i18n::Language::German, "Täglicher Bonus verfügbar",
         "Vergessen Sie nicht, Ihren täglichen Bonus einzufordern!"},
        {i18n::Language::Polish, "Dostępny bonus dzienny", "Nie zapomnij odebrać swojego dziennego bonusu!"},
        {i18n::Language::Portuguese, "Bónus diário disponível", "Não se esqueça de reclamar o seu bónus diário!"},
        {i18n::Language::Russian, "Ежедневный бонус доступен", "Не забудь забрать свой ежедневный бонус!"},
        {i18n::Language::Spanish, "Bono diario disponible", "¡No olvides reclamar tu bono diario!"},
        {i18n::Language::French, "Daily bonus available", "Don't forget to claim your daily bonus!"},
        {i18n::Language::Japanese, "Daily bonus available", "Don't forget to claim your daily bonus!"},
        {i18n::Language::English, "Daily bonus available", "Don't forget to claim your daily bonus!"},
        {i18n::Language::Other, "Daily bonus available", "Don't forget to claim your daily bonus!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(i18n::codeOf(c.lang)));
        const i18n::ReminderText r = i18n::dailyBonusReminder(c.lang);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.text, c.text);
    }
}

// ---------------------------------------------------------------- every file, every key

/// A section of the texts files: its keys, the English a code-written text falls back to
/// (empty for scene labels, whose English is the scene's), and which languages must have it.
struct SectionKeys {
    std::string_view name;
    // An entry whose English is empty is checked only for being present and not empty; the checks
    // on the trailing space and on the slots need an English text to compare with.
    std::vector<i18n::TextEntry> keys;
    // Points at one of the language sets in i18n and owns nothing, so a set built inside a
    // function must not be put here.
    const i18n::LanguageSet* languages;
};

// Counts the "{}" marks without overlap by resuming two characters after each hit: "{} und {}" is
// found at 0 and at 7 and gives 2. A text without a mark gives 0.
int slots(std::string_view text) {
    int n = 0;
    for (size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++n;
    return n;
}

// A new section of the texts files has to be added to this list by hand, or the file test will not
// look at it. The name must be spelled as in the JSON, since it is used as the lookup key there.
std::vector<SectionKeys> allSections() {
    // Turns bare label names into entries with no English, which limits the file test to presence
    // for them.
    auto labels = [](std::initializer_list<std::string_view> names) {
        std::vector<i18n::TextEntry> v;
        for (std::string_view n : names) v.push_back({n, {}});
        return v;
    };
    std::vector<i18n::TextEntry> profile;
    for (std::string_view n : history::kProfileCaptions) profile.push_back({n, {}});
    // Several rows copy their entries from a begin and end pair. Where those come from two calls,
    // as with the rules card and the odds card, both calls must refer to the same storage, or the
    // two iterators would not belong together.
    return {
        {"LTranslator", labels({"abouttext2", "abouttext3"}), &i18n::kAllTranslated},
        {"ButtonsTranslator", labels({"SupportText", "WheelText", "Section1", "SuppotrtDevText"}),
         &i18n::kAllTranslated},
        {"PaBTranslator", labels({"PaBText"}), &i18n::kAllTranslated},
        {"SupportTranslator", labels({"Text"}), &i18n::kNoticeLanguages},
        {"DailyBonusReminder", labels({"title", "text"}), &i18n::kNoticeLanguages},
        {i18n::kPlayWordsSection, {i18n::kPlayWords.begin(), i18n::kPlayWords.end()}, &i18n::kAllTranslated},
        {i18n::kLobbySection, {i18n::kLobbyTexts.begin(), i18n::kLobbyTexts.end()}, &i18n::kAllTranslated},
        {i18n::kSettingsSection, {i18n::kSettingsTexts.begin(), i18n::kSettingsTexts.end()}, &i18n::kAllTranslated},
        {history::kProfileSection, profile, &i18n::kAllTranslated},
        {kit::kRulesSection, {kit::rulesCardEntries().begin(), kit::rulesCardEntries().end()}, &i18n::kAllTranslated},
        {kit::kAutoPlaySection, {kit::kAutoPlayTexts.begin(), kit::kAutoPlayTexts.end()}, &i18n::kAllTranslated},
        {rounds::kRoundsSection, {rounds::kRoundsTexts.begin(), rounds::kRoundsTexts.end()}, &i18n::kAllTranslated},
        {i18n::kRealitySection, {i18n::kRealityTexts.begin(), i18n::kRealityTexts.end()}, &i18n::kAllTranslated},
        {app::kOddsCardSection, {app::oddsCardEntries().begin(), app::oddsCardEntries().end()}, &i18n::kAllTranslated},
    };
}

// Reads the JSON files itself instead of asking the catalog, because the catalog answers a gap
// with English and would hide which key is absent. The nested traces name the language, the
// section and the key of a failure.
TEST(TextsFiles, EveryLanguageFileHasEveryTextOfItsSections) {
    const std::vector<SectionKeys> sections = allSections();
    for (const i18n::LanguageCode& l : i18n::kTranslated) {
        SCOPED_TRACE(std::string(l.code));
        std::ifstream in(std::filesystem::path(i18n::textsFolder()) / (std::string(l.code) + ".json"));
        // A fatal check ends the whole test, so the languages after a missing file are not
        // examined in that run.
        ASSERT_TRUE(in) << "no file";
        // With exceptions switched off, a syntax error yields a discarded value instead of a
        // throw. That value is not an object, so the next check reports it under the language's
        // trace.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "not a JSON object";
        for (const SectionKeys& s : sections) {
            // A section that this language is not required to have is passed over, whether or not
            // its file contains it.
            if (!s.languages->contains(l.language)) continue;
            SCOPED_TRACE(std::string(s.name));
            const auto sec = doc.find(s.name);
            ASSERT_TRUE(sec != doc.end() && sec->is_object());
            for (const i18n::TextEntry& k : s.keys) {
                SCOPED_TRACE(std::string(k.key));
                const auto t = sec->find(k.key);
                // Checked before the value is read: the iterator may be the end, and asking a
                // number for its string would throw.
                ASSERT_TRUE(t != sec->end() && t->is_string());
                const std::string text = t->get<std::string>();
                EXPECT_FALSE(text.empty());
                // A number follows a text that ends in a space, and a text that ends in none
                // stands alone or before two spaces: a translation must keep the join.
                // Figures go where "{}" stands, in turn: a translation keeps as many.
                if (!k.english.empty()) {
                    EXPECT_EQ(text.back() == ' ', k.english.back() == ' ') << '"' << text << '"';
                    // Only the number of slots is compared. Their order is not, and since figures
                    // are put in from left to right, a translation that needs them in another
                    // order would still pass here.
                    EXPECT_EQ(slots(text), slots(k.english)) << '"' << text << '"';
                }
            }
        }
    }
}

// Each case plays the same two steps: a bet of 500 against a balance of 100, which is refused, and
// then a bet of 10 that wins. The figure shown is 1.94 times the stake, 19.40, and it keeps its
// decimal point in every language.
TEST_F(Texts, PlayNoticeSpeaksTheDeviceLanguageAndEnglishElsewhere) {
    struct Case {
        const char* lang;
        const char *refused, *won;
    } const cases[] = {
        {"de-DE", "Einsatz über Ihrem Guthaben", "GEWINN +19.40"},
        {"ru", "Ставка больше баланса", "ВЫИГРЫШ +19.40"},
        {"en-US", "Bet above your balance", "WIN +19.40"},
        {"zh-CN", "Bet above your balance", "WIN +19.40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        lang(c.lang);
        // Set again for each case, because the win of the case before has changed the balance and
        // the refusal depends on 500 being more than it.
        BalanceMemory::shared.balance = 100;
        h().load("Chests");
        h().text("InpField", "500");
        // One frame passes between typing and tapping, so that the game works with the new amount.
        h().frames(1);
        h().tap("PlayBig");
        EXPECT_EQ(h().textOf("PlayNotice"), c.refused);
        h().text("InpField", "10");
        h().frames(1);
        h().tap("PlayBig");
        h().rng({2.0});  // the clip that lands the coin on heads, as it shows at the start
        h().tap("HeadsB");
        h().wait(1.05);
        h().tap("take");
        EXPECT_EQ(h().textOf("PlayNotice"), c.won);
    }
    EXPECT_EQ(textWarnings(), 0);
}

// The device stays German throughout; the later changes come from the language row on the page,
// which overrides the device. The scene is never loaded again, so every caption checked after a
// tap was rewritten in place.
TEST_F(Texts, SettingsPageIsWrittenWholeInTheLanguageInForceEvenWhenChangedOnIt) {
    namespace lim = limits;
    lang("de-DE");
    h().load("Main");
    h().frames(2);
    h().tap("Profile");
    h().tap(lim::kSettingsButton);
    const std::string sound = std::string(lim::kSoundSetting) + "Caption";
    const std::string languageRow = std::string(lim::kLanguageSetting) + "Caption";
    EXPECT_EQ(h().textOf("SettingsTitle"), "EINSTELLUNGEN");
    EXPECT_EQ(h().textOf(sound), "Ton: an");
    EXPECT_EQ(h().textOf(std::string(lim::kSessionField) + "Label"), "Sitzungslimit (Minuten)");
    EXPECT_EQ(h().textOf(languageRow), "Sprache: die des Geräts");
    h().text(lim::kSessionField, "99999");
    // 99999 lies outside 0 to 1440, and the message appears on entry without a further tap.
    EXPECT_EQ(h().textOf(lim::kSessionMessage), "Ganze Minuten von 0 (aus) bis 1440");
    h().tap(lim::kCoolOffButtons[0]);
    // The end of the pause depends on the clock, so only the words and the first two digits of the
    // year are compared.
    EXPECT_EQ(h().textOf(lim::kCoolOffStatus).rfind("Pause bis 20", 0), 0u) << h().textOf(lim::kCoolOffStatus);

    // The language row steps to English, then Czech: every caption of the page follows.
    h().tap(lim::kLanguageSetting);
    EXPECT_EQ(h().textOf("SettingsTitle"), "SETTINGS");
    EXPECT_EQ(h().textOf(sound), "Sound: on");
    EXPECT_EQ(h().textOf(languageRow), "Language: en");
    // The pause started under German is still running, and its status line is worded anew as well,
    // not just the fixed captions.
    EXPECT_EQ(h().textOf(lim::kCoolOffStatus).rfind("Cool-off until 20", 0), 0u);
    h().tap(lim::kLanguageSetting);
    EXPECT_EQ(h().textOf("SettingsTitle"), "NASTAVENÍ");
    EXPECT_EQ(h().textOf(std::string(lim::kCoolOffButtons[2]) + "Caption"), "7 dní");
    EXPECT_EQ(h().textOf(languageRow), "Jazyk: cs");
    EXPECT_EQ(textWarnings(), 0);
}

TEST_F(Texts, StorageThatKeepsNothingIsToldInTheDeviceLanguage) {
    lang("fi");
    h().load("Main");
    h().frames(2);
    engine().storageRefused("QuotaExceededError");
    // The notice is expected on the frame after the refusal is reported, not within the call
    // itself.
    h().frames(1);
    ASSERT_TRUE(h().active("StoreNotice"));
    EXPECT_EQ(h().textOf("StoreNoticeText"), "Tämä selain ei säilytä mitään: peliä ei tallenneta");
    EXPECT_EQ(textWarnings(), 0);
}

// No time is waited and no round is played, so both figures are zero: 0 minutes, and a net result
// that carries a plus sign even at +0.00. The whole line is compared, which fixes the place of
// each figure in each language.
TEST_F(Texts, RealityCheckLineTakesBothFiguresInTheDeviceLanguage) {
    struct Case {
        const char *lang, *line;
    } const cases[] = {
        {"de", "Sie spielen seit 0 Min. in dieser Sitzung. Netto: +0.00"},
        {"ja", "このセッションで0分プレイしました。収支：+0.00"},
        {"en", "You have played 0 min this session. Net result: +0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        lang(c.lang);
        h().load("Chests");
        EXPECT_EQ(limits::realityText(), c.line);
    }
    EXPECT_EQ(textWarnings(), 0);
}

TEST_F(Texts, SwitchRowsWriteTheirStateInTheLanguageAndFollowItsChange) {
    const std::string quick = std::string(comfort::kQuickPlaySetting) + "Caption";
    const std::string reduced = std::string(comfort::kReducedMotionSetting) + "Caption";
    const std::string large = std::string(limits::kLargeTextSetting) + "Caption";
    lang("fi");
    h().load("Main");
    h().frames(2);
    h().tap("Profile");
    h().tap(limits::kSettingsButton);
    EXPECT_EQ(h().textOf(quick), "Pikapeli: pois");
    EXPECT_EQ(h().textOf(reduced), "Vähän liikettä: pois");
    EXPECT_EQ(h().textOf(large), "Teksti: tavallinen");
    // Two of the three switches are turned and reduced motion is left alone, so the English
    // captions further down are checked for both states, on and off.
    h().tap(comfort::kQuickPlaySetting);
    h().tap(limits::kLargeTextSetting);
    EXPECT_EQ(h().textOf(quick), "Pikapeli: päällä");
    EXPECT_EQ(h().textOf(large), "Teksti: suuri");
    // The language row steps to English: rows that write their own captions follow at once.
    h().tap(limits::kLanguageSetting);
    EXPECT_EQ(h().textOf(quick), "Quick play: on");
    EXPECT_EQ(h().textOf(reduced), "Reduced motion: off");
    EXPECT_EQ(h().textOf(large), "Large text: on");
    EXPECT_EQ(textWarnings(), 0);
}

TEST_F(Texts, AutoPlayPanelRunsItsRoundsInTheDeviceLanguage) {
    using namespace kit;
    lang("de");
    h().load("Nvuti");
    h().wait(1.1);
    BalanceMemory::shared.balance = 100;
    h().rng({100, 1000});  // a LESS round by hand, the choice auto-play repeats
    h().tap("Less");
    h().wait(0.5);
    EXPECT_EQ(h().textOf(kAutoButtonCaption), "AUTO");
    h().tap(kAutoButton);
    EXPECT_EQ(h().textOf("AutoTitle"), "AUTOPLAY");
    EXPECT_EQ(h().textOf("AutoRoundsLabel"), "Runden *");
    EXPECT_EQ(h().textOf("AutoWinLabel"), "Stopp bei Gewinn von");
    EXPECT_EQ(h().textOf(std::string(kAutoClose) + "Caption"), "SCHLIESSEN");
    h().tap(kAutoStart);
    // Starting with empty fields is refused, and the message names the two figures a run needs.
    EXPECT_EQ(h().textOf(kAutoMessage), "Runden und Verlustlimit setzen, um zu starten");
    // The refusal names the field in the same words as its label, and both figures stay.
    h().text(kAutoFieldTable[0].name, "0");
    EXPECT_EQ(h().textOf(kAutoMessage), "Runden: ganze Zahl von 1 bis 10000") << h().textOf(kAutoMessage);
    h().text(kAutoFieldTable[0].name, "2");
    // A loss limit of 1000 is above the balance of 100, so it cannot end the run before both
    // rounds are played and the closing notice gives the rounds as the reason.
    h().text(kAutoFieldTable[1].name, "1000");
    h().tap(kAutoStart);
    EXPECT_EQ(h().textOf(kAutoButtonCaption), "STOPP");
    // Read straight after the start, before a round has been played, so the count is still the
    // full 2.
    EXPECT_EQ(h().textOf(kAutoLeft), "NOCH 2");
    // Each round takes two draws, so four values serve exactly the two rounds of the run.
    h().rng({100, 1000, 100, 1000});  // two LESS rounds lost
    h().wait(1.5);
    EXPECT_EQ(h().textOf(kAutoButtonCaption), "AUTO");
    EXPECT_EQ(h().textOf("PlayNotice"), "Autoplay fertig: alle Runden gespielt");

    h().load("Crash");
    EXPECT_EQ(h().textOf(crash::kAutoCashOutCaption), "AUTO-AUSZAHLUNG BEI x");
    // 1 is below the lowest accepted value of 1.02, so the caption gives way to the range message.
    h().text(crash::kAutoCashOutField, "1");
    EXPECT_EQ(h().textOf(crash::kAutoCashOutCaption), "VON 1.02 BIS 1000, HÖCHSTENS ZWEI NACHKOMMASTELLEN");
    EXPECT_EQ(textWarnings(), 0);
}

TEST_F(Texts, ProfileTabCaptionsComeWholeFromTheDeviceLanguage) {
    struct Case {
        const char* lang;
        const char *heading, *column, *clear, *yes;
    } const cases[] = {
        {"de", "STATISTIK", "Einsatz", "Verlauf löschen", "Löschen"},
        {"ru", "СТАТИСТИКА", "Ставки", "Стереть историю", "Очистить"},
        {"zh", "STATISTICS", "Staked", "Clear history", "Clear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        lang(c.lang);
        h().load("Main");
        // The captions are read without opening the Profile tab: they have to be written once the
        // lobby is loaded.
        EXPECT_EQ(h().textOf("StatsHeading"), c.heading);
        EXPECT_EQ(h().textOf("StatsHeadStaked"), c.column);
        EXPECT_EQ(h().textOf(std::string(history::kClearButton) + "Caption"), c.clear);
        EXPECT_EQ(h().textOf(std::string(history::kConfirmYes) + "Caption"), c.yes);
    }
    // Every caption the section names is a label the tab builds: a renamed one would stay English.
    for (std::string_view name : history::kProfileCaptions) EXPECT_NE(h().tryObject(name), nullptr) << name;
    EXPECT_EQ(textWarnings(), 0);
}

// The spin uses no scripted draws, unlike most rounds in these tests, because the check recomputes
// the draws from the seeds and has to find that they match.
TEST_F(Texts, CheckableRoundsSectionSpeaksTheDeviceLanguage) {
    lang("ru");
    BalanceMemory::shared.balance = 1000;
    h().load("Wheel");
    h().tap("buttonPlay");
    h().wait(6);
    h().load("Main");
    h().tap("Profile");
    EXPECT_EQ(h().textOf("RoundsHeading"), "ПРОВЕРЯЕМЫЕ РАУНДЫ");
    EXPECT_EQ(h().textOf("DaysHeading"), "ИТОГ ПО ДНЯМ · ПОСЛЕДНИЕ ДНИ");
    EXPECT_EQ(h().textOf(std::string(rounds::kSetClient) + "Caption"), "Взять этот сид");
    EXPECT_EQ(h().textOf("RoundsVerify0Caption"), "проверить");
    h().tap("RoundsVerify0");
    // The figures after the colon depend on what the wheel drew, so only the fixed words are
    // compared.
    EXPECT_EQ(h().textOf("RoundsResult0").rfind("совпадает с сидами: ", 0), 0u) << h().textOf("RoundsResult0");
    const std::string row = h().textOf("RoundsRow0What");
    EXPECT_NE(row.find(" раунд 0: ставка "), std::string::npos) << row;
    EXPECT_NE(row.find(", выплата "), std::string::npos) << row;

    h().text(rounds::kClientField, "");
    h().tap(rounds::kSetClient);
    // An empty seed is refused and the message states the limits, 1 to 64 characters.
    EXPECT_EQ(h().textOf(rounds::kNotice), "Сид клиента: от 1 до 64 символов");
    // The player's seed may hold the very mark a translation fills: it takes no figure.
    h().text(rounds::kClientField, "{}x");
    h().tap(rounds::kSetClient);
    EXPECT_EQ(h().textOf(rounds::kNotice), "Сид клиента задан: следующие раунды используют его");
    // Round 0 has been played, so the next is 1, and setting a new client seed does not start the
    // count again. The seed's own "{}" stays as typed while the 1 goes into the slot of the
    // translation.
    EXPECT_EQ(h().textOf("RoundsCounter"), "Сид клиента «{}x», следующий раунд 1") << h().textOf("RoundsCounter");
    EXPECT_EQ(textWarnings(), 0);
}

// The verdict arrives as an English line and is matched to a known pattern, and its figures are
// carried over unchanged. The match must cover a whole part: "lost its seal" is translated, but
// the same words followed by "twice" stay English. A semicolon separates two parts that are
// translated independently, which is why one line can end up in two languages.
TEST_F(Texts, VerdictKeepsTheCheckFiguresInTheLanguageAndAnUnknownLineAsItStands) {
    lang("de");
    struct Case {
        const char *english, *shown;
    } const cases[] = {
        {"matches the seeds: 4 draws, stake 10, paid 19.4",
         "passt zu den Seeds: 4 Ziehungen, Einsatz 10, Auszahlung 19.4"},
        {"fails: draw 3 was recorded as 0.25 but the seeds give 0.75",
         "fehlerhaft: Ziehung 3 wurde als 0.25 aufgezeichnet, die Seeds ergeben 0.75"},
        {"fails: the record has lost its seal", "fehlerhaft: der Eintrag hat sein Siegel verloren"},
        {"fails: the record has lost its seal twice", "fails: the record has lost its seal twice"},
        {"fails: a reason no translation knows yet", "fails: a reason no translation knows yet"},
        // The seeds' verdict and the rules' are read apart; a part no translation words stays.
        {"matches the seeds: 4 draws, stake 10, paid 19.4; the rules pay 19.4",
         "passt zu den Seeds: 4 Ziehungen, Einsatz 10, Auszahlung 19.4; die Regeln zahlen 19.4"},
        {"matches the seeds: 2 draws, stake 1, paid 0; a newer rules line",
         "passt zu den Seeds: 2 Ziehungen, Einsatz 1, Auszahlung 0; a newer rules line"},
    };
    for (const Case& c : cases) EXPECT_EQ(rounds::verdictText(c.english), c.shown);
}

// Filling resumes after the value just put in. In the second line the first value is itself "{}",
// and the 7 still goes to the slot behind "next". Values without a slot are added at the end, each
// after a space, and slots without a value stay as they are.
TEST(FillEach, PutsEveryFigureInTurnAndLeftoversAfterASpace) {
    EXPECT_EQ(rounds::fillEach("{} раунд {}", {"Wheel", "3"}), "Wheel раунд 3");
    EXPECT_EQ(rounds::fillEach("seed \"{}\", next {}", {"{}", "7"}), "seed \"{}\", next 7");
    EXPECT_EQ(rounds::fillEach("round", {"1", "2"}), "round 1 2");
    EXPECT_EQ(rounds::fillEach("{} and {}", {"1"}), "1 and {}");
}

/// The figures of a text ("21", "x2.5", "100"), sorted.
std::vector<std::string> figures(const std::string& text) {
    // An "x" directly before the digits is part of the figure, so a multiplier "x2" is not matched
    // by a plain "2". Only a point counts as the decimal sign: "2,5" would be read as the two
    // figures 2 and 5. The pattern is static, so it is built once for all the texts.
    static const std::regex number(R"(x?\d+(\.\d+)?)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    // The caller compares two of these lists with std::includes, which requires both to be sorted
    // in the same way.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(TextsFiles, RulesCardsKeepEveryFigureOfTheEnglish) {
    // A translation may write "four" as 4, but never drop or change a multiplier or a count.
    for (const i18n::LanguageCode& l : i18n::kTranslated) {
        SCOPED_TRACE(std::string(l.code));
        for (const i18n::TextEntry& e : kit::rulesCardEntries()) {
            SCOPED_TRACE(std::string(e.key));
            const std::string text = i18n::lookup(l.language, kit::kRulesSection, e.key);
            const std::vector<std::string> want = figures(std::string(e.english)), got = figures(text);
            // Asks whether the English figures are contained in the translated ones, repeats
            // included: a figure that stands twice in the English must stand twice in the
            // translation. Extra figures are accepted, so 4 and x2 satisfy an English text that
            // has only x2.
            EXPECT_TRUE(std::includes(got.begin(), got.end(), want.begin(), want.end())) << text;
        }
    }
}

TEST_F(Texts, RulesCardAndItsCaptionsShowInTheDeviceLanguage) {
    lang("de");
    h().load("Computer");
    h().tap("InfoButton");
    EXPECT_EQ(h().textOf("RulesHeading"), "SO WIRD GESPIELT");
    EXPECT_EQ(h().textOf("InfoClose"), "Zum Schließen irgendwo tippen");
    EXPECT_EQ(h().textOf("RulesText").rfind("Der Computer zeigt eine Zahl von 1 bis 99", 0), 0u);
    // The odds text joins several translated pieces around figures, so the test looks for the
    // opening, the line with the return and the player's own line instead of comparing it whole.
    // No round has been played, which is why that last line says so.
    const std::string odds = h().textOf("OddsText");
    EXPECT_EQ(odds.rfind("Für Einsatz auf ", 0), 0u) << odds;
    EXPECT_NE(odds.find("\nRückzahlung "), std::string::npos) << odds;
    EXPECT_NE(odds.find("Deine Rückzahlung: noch keine Runden"), std::string::npos) << odds;
    lang("en");
    h().load("Computer");
    h().tap("InfoButton");
    EXPECT_EQ(h().textOf("RulesHeading"), "HOW TO PLAY");
    EXPECT_EQ(h().textOf("RulesText"), kit::rulesText("Computer"));
    EXPECT_EQ(h().textOf("RulesText").rfind("The computer shows", 0), 0u);
    EXPECT_EQ(textWarnings(), 0);
}

// Takes one value and fills only the first slot, so "{} und {}" with 1 keeps its second mark. A
// text that has lost its slot still shows the figure, added after a space.
TEST(FillText, PutsTheFigureWhereTheSlotIsOrAfterABrokenText) {
    EXPECT_EQ(i18n::fill("Pause bis {}", "2026-12-26 19:00"), "Pause bis 2026-12-26 19:00");
    EXPECT_EQ(i18n::fill("{} まで休止中", "12:00"), "12:00 まで休止中");
    EXPECT_EQ(i18n::fill("Pause", "7"), "Pause 7");
    EXPECT_EQ(i18n::fill("{} und {}", "1"), "1 und {}");
}

// ---------------------------------------------------------------- broken files

/// A texts folder of the test's own, with files written to order.
class BrokenTexts : public Texts {
protected:
    void SetUp() override {
        Texts::SetUp();
        // Redirects the catalog to the test's folder. This has to happen before the first lookup,
        // because what has been read from a file is kept and a later change of folder would not
        // replace it.
        engine().settings["i18n_dir"] = dir_.str();
    }
    void TearDown() override {
        Texts::TearDown();
        i18n::forgetTexts();  // the folder goes; no later test may see what was read from it
    }
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk when the catalog opens it. Call this before the language is first used; a second call
    // for the same code replaces the file.
    void write(const std::string& code, const std::string& body) {
        std::ofstream(std::filesystem::path(dir_.str()) / (code + ".json")) << body;
    }
    testing::PersistentDir dir_;
};

TEST_F(BrokenTexts, MissingOrMalformedFileKeepsEnglishAndLogsOneLine) {
    write("de", "{ \"ButtonsTranslator\": { \"SupportText\": ");  // cut off
    // Valid JSON of the wrong shape: it parses, but an array has no sections, so it has to be
    // treated like the file that is cut off.
    write("fr", "[\"not\", \"an\", \"object\"]");
    struct Case {
        const char* lang;
    } const cases[] = {{"de"}, {"fr"}, {"ru"} /* no file at all */};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        lang(c.lang);
        // The warnings of the earlier languages are still in the count, so each case measures only
        // its own increase.
        const int before = textWarnings();
        // Three loads ask the same bad file for the labels of two scenes, one of them twice. A
        // catalog that did not remember the failure would log more than one line.
        h().load("Main");
        h().load("About");
        h().load("Main");
        EXPECT_EQ(h().textOf("SupportText"), english::kSupportText);
        EXPECT_EQ(h().textOf("Section2"), english::kSection1);
        EXPECT_EQ(textWarnings() - before, 1) << "one line per file, not one per label or per load";
    }
}

// The file holds Win and Lost but not the other words. Win is asked for first and still comes back
// in English, so the section is checked as a whole at the first lookup and not word by word. The
// language is passed in, so no device culture is set.
TEST_F(BrokenTexts, PlayWordsMissingOneKeepTheWholeLineEnglish) {
    write("de", R"({"PlayNotice": {"Win": "GEWINN", "Lost": "VERLOREN"}})");
    EXPECT_EQ(i18n::word(i18n::Word::Win, i18n::Language::German), english::kResultWin);
    EXPECT_EQ(i18n::word(i18n::Word::Lost, i18n::Language::German), english::kResultLost);
    EXPECT_EQ(warnings("PlayNotice"), 1);
    EXPECT_EQ(i18n::word(i18n::Word::Push, i18n::Language::German), english::kResultPush);
    EXPECT_EQ(warnings("PlayNotice"), 1) << "looked up once, then kept";
}

TEST_F(BrokenTexts, SectionMissingOneTextKeepsTheWholeSectionEnglish) {
    // Everything but the wheel caption: no half-Polish lobby.
    write("pl", R"({"ButtonsTranslator": {"SupportText": "WSPARCIE", "Section1": "W BUDOWIE",
                    "SuppotrtDevText": "WESPRZYJ", "WheelText": 7},
                    "LTranslator": {"abouttext2": "PROSZĘ", "abouttext3": "OCEŃ"}})");
    lang("pl");
    h().load("Main");
    EXPECT_EQ(h().textOf("SupportText"), english::kSupportText);
    EXPECT_EQ(h().textOf("WheelText"), english::kWheelText);
    // The warning names the section and the key, so the one bad entry can be found although every
    // label of the section turned English.
    EXPECT_EQ(warnings("ButtonsTranslator.WheelText"), 1);
    h().load("About");  // the file's other sections still serve
    EXPECT_EQ(h().textOf("abouttext3"), "OCEŃ");
}

}  // namespace
}  // namespace casino
