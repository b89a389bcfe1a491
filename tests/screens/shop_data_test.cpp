// The shop's item catalogue and the stored unlock progress of each item.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/prefs/player_pref_helper.h"
#include "game/screens/shop_data.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

using namespace ZorvatGameplay;

// Each test reads back what the items wrote to the preference store. A record is one string, the
// unlocked flag and then the advert count, such as "False, 2".
class ShopDataTest : public FreshStoreTest {
protected:
    void TearDown() override {
        // The shared instance goes before the base fixture is torn down, so one test's catalogue
        // is not carried into the next.
        ShopData::ReleaseInstance();
        FreshStoreTest::TearDown();
    }
    // Records are stored enciphered, so they are deciphered here before being compared with plain
    // text.
    std::string Stored(const char* key) { return PlayerPrefHelper::Decrypt(Store().GetString(key)); }
};

TEST_F(ShopDataTest, TheGameAssetListsEveryIdInOrderAtThreeAdverts) {
    ShopData* data = ShopData::Instance();
    ASSERT_NE(data, nullptr);
    ShopData expected;
    expected.CreateData();
    ASSERT_EQ(data->HeadItemDatas.size(), 13u);
    ASSERT_EQ(data->WingItemDatas.size(), 13u);
    // The index doubles as the enum value, so a missing, repeated or reordered id fails here.
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(data->HeadItemDatas[i].ItemData, static_cast<HeadID>(i));
        EXPECT_EQ(data->WingItemDatas[i].ItemData, static_cast<WingID>(i));
        EXPECT_EQ(data->HeadItemDatas[i].CountToUnlock, expected.HeadItemDatas[i].CountToUnlock);
        EXPECT_EQ(data->WingItemDatas[i].CountToUnlock, expected.WingItemDatas[i].CountToUnlock);
    }
    // The loop only shows that the asset and CreateData agree; these two lines pin the actual
    // numbers, 0 for None and 3 for the last wing.
    EXPECT_EQ(expected.HeadItemDatas[0].CountToUnlock, 0);
    EXPECT_EQ(expected.WingItemDatas[12].CountToUnlock, 3);
}

TEST_F(ShopDataTest, InitializeStoresEncipheredDefaultsAndKeepsProgress) {
    // Written before Initialize, which must keep a record it finds and write defaults only for
    // absent keys.
    Store().SetString("Head5", PlayerPrefHelper::Encrypt("False, 2"));
    ShopData data;
    data.CreateData();
    data.Initialize();
    EXPECT_EQ(Stored("None"), "True, 0");
    EXPECT_EQ(Stored("Head1"), "False, 0");
    EXPECT_EQ(Stored("Head5"), "False, 2");
    EXPECT_EQ(Stored("Wing12"), "False, 0");
    // 13 heads + 13 wings - 1 shared key = 25.
    EXPECT_EQ(Store().Entries().size(), 25u);  // None is shared by heads and wings
    EXPECT_TRUE(data.HeadItem(HeadID::None)->Unlocked->GetT());
    EXPECT_EQ(data.HeadItem(HeadID::Head5)->Unlocked->GetT1(), 2);

    data.UnlockAll();
    // UnlockAll sets the flag but leaves the count at 2.
    EXPECT_EQ(Stored("Head5"), "True, 2");
    EXPECT_EQ(Stored("Wing3"), "True, 0");
}

TEST_F(ShopDataTest, ThirdAdvertUnlocksAndProgressSurvivesARestart) {
    HeadItemData head{HeadID::Head7, 3, std::nullopt};
    head.Initialize();
    head.IncreCountUnlock();
    EXPECT_EQ(Stored("Head7"), "False, 1");
    head.IncreCountUnlock();
    EXPECT_EQ(Stored("Head7"), "False, 2");

    // The count of 2 must now come from the store, as a new item object reads it back.
    Relaunch();
    HeadItemData again{HeadID::Head7, 3, std::nullopt};
    again.Initialize();
    EXPECT_FALSE(again.Unlocked->GetT());
    EXPECT_EQ(again.Unlocked->GetT1(), 2);
    // 2 + 1 reaches CountToUnlock, 3, and that turns the flag to True.
    again.IncreCountUnlock();
    EXPECT_EQ(Stored("Head7"), "True, 3");

    WingItemData wing{WingID::Wing2, 3, std::nullopt};
    wing.Initialize();
    wing.SetUnlocked();
    // Unlike UnlockAll, SetUnlocked also raises the count, here from 0 to the full 3.
    EXPECT_EQ(Stored("Wing2"), "True, 3");
}

TEST_F(ShopDataTest, ReadsIdsByNameOrNumberAndFindsTheFirstRecord) {
    engine::JsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"({"class": "ShopData",
        "HeadItemDatas": [{"ItemData": "Head2", "CountToUnlock": 4}, {"ItemData": 2, "CountToUnlock": 9},
                          {"ItemData": "Head13"}, {"ItemData": "Wing1"}, {"CountToUnlock": 1}],
        "WingItemDatas": [{"ItemData": 12, "CountToUnlock": 5}]})"));
    engine::LogCapture log;
    const auto data = ShopData::ReadAsset(doc.Root());
    // "Head2" and the number 2 name the same id and both records stay; the unknown name, the wing
    // name and the missing id are dropped with one warning each.
    ASSERT_EQ(data->HeadItemDatas.size(), 2u);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 3);
    // With duplicates the lookup answers the first record, so 4 and not 9.
    EXPECT_EQ(data->HeadItem(HeadID::Head2)->CountToUnlock, 4);
    EXPECT_EQ(data->HeadItem(HeadID::Head3), nullptr);
    EXPECT_EQ(data->WingItem(WingID::Wing12)->CountToUnlock, 5);
    EXPECT_EQ(data->WingItem(WingID::None), nullptr);
}

}  // namespace
