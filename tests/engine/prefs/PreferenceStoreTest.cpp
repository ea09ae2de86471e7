/*
 * Checks the typed reads and writes of PreferenceStore, the text form of its values, and the
 * static PlayerPrefs facade in front of it. The StoreKinds tests run once on a memory store and
 * once on a new file, so what they expect must hold for both. The plain tests use memory stores
 * alone. The facade's current store is shared by the whole process, so the test that sets it also
 * has to let go of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/TempDir.h"

using namespace engine;

namespace {

// The typed behaviour is the same whether a file sits behind the map or not.
class StoreKinds : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        store = GetParam() ? PreferenceStore::OpenFile(dir / "prefs.db") : PreferenceStore::Memory();
    }
    // Declared before store, so it is destroyed after it: the store can still commit and close its
    // file while the folder object exists.
    prefs_test::TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

// The second argument names the two runs; GoogleTest requires these suffixes to be unique.
INSTANTIATE_TEST_SUITE_P(Prefs, StoreKinds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(StoreKinds, AbsentKeysReadAsDefaults) {
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->TypeOf("missing"), PrefType::None);
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
    // An empty string that was stored gives the same text, so only HasKey or TypeOf can tell the
    // two apart.
    EXPECT_EQ(store->ValueText("missing"), "");
}

TEST_P(StoreKinds, EachTypeReadsOnlyAsItself) {
    store->SetInt("i", 12);
    // 3.0f and the text "12" would both convert to an int without loss, so getting the default
    // back shows that no conversion is tried.
    store->SetFloat("f", 3.0f);
    store->SetString("s", "12");

    EXPECT_EQ(store->TypeOf("i"), PrefType::Int);
    EXPECT_EQ(store->GetInt("i"), 12);
    EXPECT_EQ(store->GetFloat("i", -1), -1);  // an int is not converted to float
    EXPECT_EQ(store->GetString("i", "d"), "d");

    EXPECT_EQ(store->TypeOf("f"), PrefType::Float);
    EXPECT_EQ(store->GetFloat("f"), 3.0f);
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");

    EXPECT_EQ(store->TypeOf("s"), PrefType::String);
    EXPECT_EQ(store->GetString("s"), "12");
    EXPECT_EQ(store->GetInt("s", -1), -1);  // text that looks like a number is still text
    EXPECT_EQ(store->GetFloat("s", -1), -1);

    // Writing another type replaces the value and its type.
    store->SetString("i", "now text");
    EXPECT_EQ(store->TypeOf("i"), PrefType::String);
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_P(StoreKinds, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->SetFloat("c", 1.5f);
    // Starts the deletes from a clean state; the Dirty checks below rely on this commit and the
    // next one.
    store->Commit();

    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    store->Commit();

    // Deleting an absent key queues nothing, so it causes no write.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->Dirty());

    store->DeleteAll();
    EXPECT_TRUE(store->Dirty());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    store->SetInt("a", 2);  // a write after DeleteAll in the same frame survives it
    store->Commit();
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_FALSE(store->HasKey("b"));
}

TEST_P(StoreKinds, DirtyUntilCommitAndOnlyForChanges) {
    EXPECT_FALSE(store->Dirty());
    store->Commit();  // nothing pending: nothing happens
    EXPECT_FALSE(store->Dirty());

    store->SetInt("a", 1);
    EXPECT_TRUE(store->Dirty());
    EXPECT_EQ(store->GetInt("a"), 1);  // reads see the write before it is committed
    // A store from Memory() becomes clean here as well, though it has no file to write to.
    store->Commit();
    EXPECT_FALSE(store->Dirty());

    store->SetInt("a", 1);  // same value, same type: no change to write
    EXPECT_FALSE(store->Dirty());
    store->SetFloat("a", 1);  // same number, other type: a change
    EXPECT_TRUE(store->Dirty());
    store->Commit();
    // The key is new, and the commit clears Dirty, so the change below can come only from the sign
    // of zero, which == on floats would not notice.
    store->SetFloat("z", -0.0f);
    store->Commit();
    store->SetFloat("z", 0.0f);  // +0 and -0 read differently as text, so they differ
    EXPECT_TRUE(store->Dirty());
}

TEST(Prefs, ValueTextForms) {
    // The float texts are the shortest that read back as the same float: 0.1f gives "0.1" although
    // it is not exactly a tenth, while a third needs eight digits, as 0.3333333 would read back as
    // a different float.
    struct Case {
        const char* name;
        void (*set)(PreferenceStore&);
        const char* text;
    } cases[] = {
        {"int zero", [](PreferenceStore& s) { s.SetInt("k", 0); }, "0"},
        {"int min", [](PreferenceStore& s) { s.SetInt("k", std::numeric_limits<int>::min()); }, "-2147483648"},
        {"int max", [](PreferenceStore& s) { s.SetInt("k", std::numeric_limits<int>::max()); }, "2147483647"},
        {"half", [](PreferenceStore& s) { s.SetFloat("k", 0.5f); }, "0.5"},
        {"whole float", [](PreferenceStore& s) { s.SetFloat("k", 3.0f); }, "3"},
        {"tenth", [](PreferenceStore& s) { s.SetFloat("k", 0.1f); }, "0.1"},
        {"third", [](PreferenceStore& s) { s.SetFloat("k", 1.0f / 3.0f); }, "0.33333334"},
        {"negative", [](PreferenceStore& s) { s.SetFloat("k", -2.25f); }, "-2.25"},
        {"large", [](PreferenceStore& s) { s.SetFloat("k", 1e20f); }, "1e+20"},
        {"string", [](PreferenceStore& s) { s.SetString("k", "Player 1"); }, "Player 1"},
        {"empty string", [](PreferenceStore& s) { s.SetString("k", ""); }, ""},
    };
    for (const Case& c : cases) {
        // A new store for each case, because they all write to the same key.
        auto store = PreferenceStore::Memory();
        c.set(*store);
        EXPECT_EQ(store->ValueText("k"), c.text) << c.name;
        // Needed for the empty string, whose text looks the same as that of an absent key.
        EXPECT_TRUE(store->HasKey("k")) << c.name;
    }
}

TEST(Prefs, PlayerPrefsForwardsToTheCurrentStore) {
    auto mine = PreferenceStore::Memory();
    // Passes a bare pointer; mine remains the owner and is read directly below to see where the
    // calls land.
    PlayerPrefs::SetStore(mine.get());
    PlayerPrefs::SetInt("coins", 40);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "Ace");
    EXPECT_EQ(mine->GetInt("coins"), 40);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ace");
    // The key holds a string, so the facade gives the default, just as the store does.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 5), 5);
    EXPECT_TRUE(mine->Dirty());
    PlayerPrefs::Save();
    EXPECT_FALSE(mine->Dirty());
    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(mine->HasKey("name"));

    // With no store set, calls land in a memory store of the facade's own.
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_EQ(PlayerPrefs::Store().GetInt("coins"), 3);
    EXPECT_FALSE(mine->HasKey("coins"));
    // Empties the facade's own store, so that this value does not carry over to later users in the
    // same process.
    PlayerPrefs::DeleteAll();

    // A store that goes away stops being the current one.
    {
        auto scoped = PreferenceStore::Memory();
        PlayerPrefs::SetStore(scoped.get());
        PlayerPrefs::SetInt("gone", 1);
    }
    // The facade was not told that the store is gone, yet this call must neither reach the
    // destroyed store nor find its key.
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

}  // namespace
