/*
 * Pins the table of trials, each a word and the ink it is shown in, against a copy written out
 * here. Row by row, the words are compared as code points and the inks as RGB values. Further
 * tests check what holds over the whole table: no word in its own colour, the one repeated
 * pairing, the number of distinct words and inks, and the refusal of row numbers outside it.
 */
#include "TrialTable.h"

#include "Utf8.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using core::Colour;

namespace {

// Code points written out by number, so that a look-alike letter (Е for Ё, Latin for Cyrillic)
// in the table cannot pass.
const std::vector<std::vector<char32_t>> expectedWords{
    {0x0427, 0x0415, 0x0420, 0x041D, 0x042B, 0x0419}, // ЧЕРНЫЙ, with Е
    {0x041E, 0x0420, 0x0410, 0x041D, 0x0416, 0x0415, 0x0412, 0x042B, 0x0419}, // ОРАНЖЕВЫЙ
    {0x0421, 0x0418, 0x041D, 0x0418, 0x0419},                                 // СИНИЙ
    {0x0417, 0x0415, 0x041B, 0x0401, 0x041D, 0x042B, 0x0419}, // ЗЕЛЁНЫЙ, with Ё
    {0x0411, 0x0415, 0x041B, 0x042B, 0x0419},                 // БЕЛЫЙ
    {0x0416, 0x0401, 0x041B, 0x0422, 0x042B, 0x0419},         // ЖЁЛТЫЙ, with Ё
    {0x0420, 0x041E, 0x0417, 0x041E, 0x0412, 0x042B, 0x0419}, // РОЗОВЫЙ
    {0x041A, 0x0420, 0x0410, 0x0421, 0x041D, 0x042B, 0x0419}, // КРАСНЫЙ
    {0x0421, 0x0418, 0x041D, 0x0418, 0x0419},                 // СИНИЙ
    {0x0417, 0x0415, 0x041B, 0x0401, 0x041D, 0x042B, 0x0419}, // ЗЕЛЁНЫЙ, with Ё
};

// In row order, parallel to expectedWords: entry n of both lists describes row n.
const std::vector<Colour> expectedInks{
    {0, 0, 255}, {255, 0, 0},   {255, 255, 255}, {0, 0, 0},       {0, 128, 0},
    {0, 0, 255}, {255, 255, 0}, {0, 0, 0},       {255, 255, 255}, {128, 128, 128},
};

} // namespace

class TrialRowTest : public testing::TestWithParam<int> {};

TEST_P(TrialRowTest, HoldsItsInkAndWord)
{
    const int row = GetParam();
    const core::Trial& trial = core::trialAt(row);
    EXPECT_EQ(codePoints(trial.word), expectedWords[static_cast<std::size_t>(row)]);
    EXPECT_EQ(trial.ink, expectedInks[static_cast<std::size_t>(row)]);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, TrialRowTest, testing::Range(0, core::trialCount));

TEST(TrialTable, HasTenRows)
{
    EXPECT_EQ(core::trialTable.size(), 10u);
}

TEST(TrialTable, NoInkIsTheColourItsWordNames)
{
    // What each word means, as a colour; orange and pink never appear as inks.
    const std::map<std::string, Colour> meaning{
        {"ЧЕРНЫЙ", {0, 0, 0}},        {"ОРАНЖЕВЫЙ", {255, 165, 0}}, {"СИНИЙ", {0, 0, 255}},
        {"ЗЕЛЁНЫЙ", {0, 128, 0}},     {"БЕЛЫЙ", {255, 255, 255}},   {"ЖЁЛТЫЙ", {255, 255, 0}},
        {"РОЗОВЫЙ", {255, 192, 203}}, {"КРАСНЫЙ", {255, 0, 0}},
    };
    for (const core::Trial& trial : core::trialTable) {
        const auto it = meaning.find(std::string(trial.word));
        // A word without an entry in the map has to stop the test here, before the iterator is
        // dereferenced.
        ASSERT_NE(it, meaning.end()) << trial.word;
        EXPECT_NE(trial.ink, it->second) << trial.word;
    }
}

TEST(TrialTable, RowsTwoAndEightAreTheSamePairing)
{
    EXPECT_EQ(core::trialAt(2).ink, core::trialAt(8).ink);
    EXPECT_EQ(core::trialAt(2).word, core::trialAt(8).word);
}

TEST(TrialTable, HasEightWordsAndSevenInks)
{
    std::set<std::string_view> words;
    // Held as tuples because a std::set needs an ordering.
    std::set<std::tuple<int, int, int>> inks;
    for (const core::Trial& trial : core::trialTable) {
        words.insert(trial.word);
        inks.insert({trial.ink.red, trial.ink.green, trial.ink.blue});
    }
    // Ten rows, with СИНИЙ and ЗЕЛЁНЫЙ twice each, leave eight words; blue, black and white used
    // twice leave seven inks.
    EXPECT_EQ(words.size(), 8u);
    EXPECT_EQ(inks.size(), 7u);
}

TEST(TrialTable, RejectsNumbersOutsideTheTable)
{
    EXPECT_THROW(core::trialAt(-1), std::out_of_range);
    // The last row is 9, so 10 is the first number past the end.
    EXPECT_THROW(core::trialAt(10), std::out_of_range);
}
