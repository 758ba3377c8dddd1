// The key table: distinct non-empty keys, and per-slot keys that never collide.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/SettingsKeys.h"

namespace {

using blockbox::SettingsKeys;

// Keys used as they stand, without a slot number. Both lists are kept by hand, so a key added to
// SettingsKeys must be added here too or these tests will not cover it.
const std::vector<const char*> kGlobalKeys = {
    SettingsKeys::predefinedNameKey,    SettingsKeys::currentSlotKey,
    SettingsKeys::browserOpenedKey,     SettingsKeys::lastSlotKey,
    SettingsKeys::ringSizeKey,          SettingsKeys::ringCounterKey,
    SettingsKeys::fullPaletteKey,       SettingsKeys::openPanelOnceKey,
    SettingsKeys::lockBlockKey,         SettingsKeys::browserHintCountKey,
    SettingsKeys::editorFirstRunDoneKey};

// Endings that SlotKey() puts after a slot number to form the stored key.
const std::vector<const char*> kSlotSuffixes = {
    SettingsKeys::slotVector3AKey,     SettingsKeys::slotVector3BKey,
    SettingsKeys::slotIntBKey,         SettingsKeys::slotPositionsKey,
    SettingsKeys::slotRotationsKey,    SettingsKeys::slotVector2Key,
    SettingsKeys::slotKindsKey,        SettingsKeys::slotIntAKey,
    SettingsKeys::slotCountKey,        SettingsKeys::slotInfoKey,
    SettingsKeys::slotCameraSizeKey,   SettingsKeys::slotControllerValueKey,
    SettingsKeys::slotMarkerHeightKey, SettingsKeys::slotDoneKey,
    SettingsKeys::slotUsedKey,         SettingsKeys::slotPlayCountKey};

TEST(SettingsKeys, TwentySevenDistinctNonEmptyKeys) {
    std::set<std::string> all;
    for (const auto* list : {&kGlobalKeys, &kSlotSuffixes}) {
        for (const char* key : *list) {
            EXPECT_FALSE(std::string(key).empty());
            all.insert(key);
        }
    }
    // The set drops duplicates, so 27 entries from 11 + 16 keys mean that no two are equal. The
    // separate sizes show which list has changed.
    EXPECT_EQ(kGlobalKeys.size(), 11u);
    EXPECT_EQ(kSlotSuffixes.size(), 16u);
    EXPECT_EQ(all.size(), 27u);
}

// The prefix is the expected number as handwritten text, minus sign included.
struct SlotCase {
    int slot;
    const char* prefix;
};

class SlotKeyTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotKeyTest, IsTheDecimalSlotFollowedByTheSuffix) {
    // Nothing stands between number and suffix, and the number is not padded: slot 12 gives 12
    // followed directly by the suffix.
    EXPECT_EQ(SettingsKeys::SlotKey(GetParam().slot, SettingsKeys::slotCountKey),
              std::string(GetParam().prefix) + SettingsKeys::slotCountKey);
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotKeyTest,
                         ::testing::Values(SlotCase{-5, "-5"}, SlotCase{-1, "-1"}, SlotCase{0, "0"},
                                           SlotCase{12, "12"}, SlotCase{48, "48"}));

TEST(SettingsKeys, SlotKeysNeverEqualAnotherKey) {
    // Suffixes start with a letter, so the slot number is always the whole leading number.
    for (const char* suffix : kSlotSuffixes) {
        // If a suffix could start with a digit, slot 1 with "2x" and slot 12 with "x" would give
        // the same key. The cast is needed because isalpha is undefined for negative char values.
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(suffix[0]))) << suffix;
    }
    for (const char* key : kGlobalKeys) {
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(key[0]))) << key;
    }
    std::set<std::string> keys(kGlobalKeys.begin(), kGlobalKeys.end());
    std::size_t expected = keys.size();
    // Slots -5 to 120 are 126 numbers, so with 16 suffixes and 11 global keys the set must reach
    // 2027 entries; any collision leaves it smaller.
    for (int slot = -5; slot <= 120; ++slot) {
        for (const char* suffix : kSlotSuffixes) {
            keys.insert(SettingsKeys::SlotKey(slot, suffix));
            ++expected;
        }
    }
    EXPECT_EQ(keys.size(), expected);
}

TEST(SettingsKeys, SharedValuesStartAtTheirDefaults) {
    EXPECT_FALSE(SettingsKeys::previewReturned);
    EXPECT_FALSE(SettingsKeys::importOnStart);
    EXPECT_EQ(SettingsKeys::maxBrowserHints, 2);
    // The import slot is also the lowest slot the tests above cover.
    EXPECT_EQ(SettingsKeys::importSlot, -5);
}

}  // namespace
