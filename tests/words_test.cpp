// SPDX-License-Identifier: MIT
// The catalogue behind tr(), the choice of language, the numbers in each language's convention,
// and the English captions in the boxes the model measured for the German.
#include <gtest/gtest.h>

#include <string>

#include "core/design_metrics.h"
#include "core/frm_main.h"
#include "draw/caption_words.h"
#include "words/number_format.h"
#include "words/words.h"
#include "tests/fixture.h"

namespace zelvora {

TEST(Words, LooksUpByTheGermanAndFallsBackToIt)
{
    EXPECT_EQ(tr(Language::en, "Tasten und Maus"), "Keys and mouse");
    EXPECT_EQ(tr(Language::de, "Tasten und Maus"), "Tasten und Maus");
    EXPECT_EQ(tr(Language::en, "kein Text des Katalogs"), "kein Text des Katalogs");
    EXPECT_EQ(fill(tr(Language::en, "%1 von %2"), {"0:05", "1:10"}), "0:05 of 1:10");
    EXPECT_EQ(fill("%2 vor %1, 100 %%", {"a", "b"}), "b vor a, 100 %");
    // Every entry has both languages, and the German side is the key itself.
    for (const auto& [german, english] : catalogue(Language::en)) {
        EXPECT_FALSE(english.empty()) << german;
        EXPECT_EQ(tr(Language::en, german), english);
    }
    EXPECT_EQ(catalogue(Language::de).size(), catalogue(Language::en).size());
}

TEST(Words, TheFirstPreferredLanguageTheCatalogueHas)
{
    const struct {
        std::vector<std::string> tags;
        Language language;
    } cases[] = {
        {{}, Language::de},
        {{"C"}, Language::de},
        {{"fr-FR", "en-GB", "de"}, Language::en},
        {{"de-AT", "en"}, Language::de},
        {{"en_US.UTF-8"}, Language::en},
        {{"EN"}, Language::en},
        {{"fr", "it"}, Language::de},
        {{"eng", "dee"}, Language::de},
    };
    for (const auto& c : cases) EXPECT_EQ(preferredLanguage(c.tags), c.language) << (c.tags.empty() ? "" : c.tags[0]);
    EXPECT_EQ(languageCode(Language::en), "en");
    EXPECT_FALSE(languageOf("").has_value());
}

TEST(NumberFormat, EachLanguagesConvention)
{
    const struct {
        std::int64_t ms;
        const char* de;
        const char* en;
    } times[] = {
        {0, "0:00,0", "0:00.0"},      {99, "0:00,0", "0:00.0"},     {65300, "1:05,3", "1:05.3"},
        {65399, "1:05,3", "1:05.3"},  {-5, "0:00,0", "0:00.0"},     {600000, "10:00,0", "10:00.0"},
    };
    for (const auto& t : times) {
        EXPECT_EQ(simulatedTimeText(t.ms, Language::de), t.de);
        EXPECT_EQ(simulatedTimeText(t.ms, Language::en), t.en);
    }
    const struct {
        int percent;
        const char* de;
        const char* en;
    } speeds[] = {{25, "0,25×", "0.25×"}, {50, "0,5×", "0.5×"}, {100, "1×", "1×"}, {200, "2×", "2×"}, {400, "4×", "4×"}};
    for (const auto& s : speeds) {
        EXPECT_EQ(speedFactorText(s.percent, Language::de), s.de);
        EXPECT_EQ(speedFactorText(s.percent, Language::en), s.en);
    }
    EXPECT_EQ(percentText(110, Language::de), "110 %");
    EXPECT_EQ(percentText(110, Language::en), "110%");
    EXPECT_EQ(clockText(65999), "1:05");
    EXPECT_EQ(mebibytesText(52953088, Language::de), "50,5");
    EXPECT_EQ(mebibytesText(52953088, Language::en), "50.5");
    EXPECT_EQ(mebibytesText(64 * 1048576.0, Language::de), "64");
    EXPECT_EQ(mebibytesText(1048575, Language::en), "1");
    EXPECT_EQ(mebibytesText(100000, Language::de), "0,1");
}

// A caption's translation is shown in the caption's own box: at the design size it must fit the
// box the model measured for the German, by the same metrics tables.
TEST(Words, EnglishCaptionsFitTheirBoxes)
{
    testing::Started started;
    const FrmMain& form = started.form;
    int translated = 0;
    for (const Label* label : form.labels()) {
        const std::string_view english = tr(Language::en, label->caption);
        if (english == label->caption) continue;
        ++translated;
        const SizeF size = designTextSize(label->font, english);
        EXPECT_LE(size.width, label->rect.width) << label->caption << " -> " << english;
        EXPECT_LE(size.height, label->rect.height) << english;
    }
    EXPECT_EQ(translated, 0 + [&] {
        int n = 0;
        for (const Label* label : form.labels())
            for (std::string_view c : translatedCaptions()) n += label->caption == c;
        return n;
    }());
    // Every caption with words is in the list the catalogue is checked against.
    for (const Label* label : form.labels()) {
        const bool digits = label->caption.find_first_not_of("0123456789") == std::string::npos;
        if (digits || label->caption == "Demo") continue;
        bool listed = false;
        for (std::string_view c : translatedCaptions()) listed |= label->caption == c;
        EXPECT_TRUE(listed) << label->caption;
    }
}

}  // namespace zelvora
