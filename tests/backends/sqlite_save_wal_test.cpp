#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/save_store_support.h"
#include "backends/services/sqlite_save_store.h"

namespace sea::test {
namespace {

// Save files as earlier builds of the game, or a game killed in the middle, left them.
struct EarlierSave {
  const char* name;
  const char* sql;
  bool walLeftBehind;
  const char* pageSize;
};

void PrintTo(const EarlierSave& save, std::ostream* os) {
  *os << save.name;
}

constexpr const char* kTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "INSERT INTO kv VALUES('doesHaveTape', 1), ('doesHaveMatch', 0);";

const std::vector<EarlierSave> kEarlierSaves = {
    {"RollbackJournalIn4KibPages", "PRAGMA page_size=4096;", false, "4096"},
    {"WalIn4KibPages", "PRAGMA page_size=4096; PRAGMA journal_mode=WAL;", false, "4096"},
    {"WalIn1KibPages", "PRAGMA page_size=1024; PRAGMA journal_mode=WAL;", false, "1024"},
    {"WalNotFoldedInWhenTheGameWasKilled", "PRAGMA page_size=1024; PRAGMA journal_mode=WAL;", true,
     "1024"},
};

class SqliteSaveStoreEarlierSaveTest : public SqliteSaveStoreTest,
                                       public testing::WithParamInterface<EarlierSave> {};

// The store opens each with its progress and saves into it, and what it leaves is read by a
// plain connection, as an earlier build of the game would read it.
TEST_P(SqliteSaveStoreEarlierSaveTest, KeepsItsKeysAndTakesNewSaves) {
  runSql(file, std::string(GetParam().sql) + kTable, GetParam().walLeftBehind);
  ASSERT_EQ(fs::exists(suffixed(file, "-wal")), GetParam().walLeftBehind);
  {
    auto store = open();
    ASSERT_TRUE(store->durable());
    const std::vector<std::pair<std::string, bool>> earlier = {{"doesHaveMatch", false},
                                                               {"doesHaveTape", true}};
    EXPECT_EQ(store->entries(), earlier);
    store->save("doesHaveMatch", true);
    store->save("doesHaveMaki", true);
  }
  EXPECT_EQ(column(file, "SELECT key || '=' || value FROM kv ORDER BY key"),
            (std::vector<std::string>{"doesHaveMaki=1", "doesHaveMatch=1", "doesHaveTape=1"}));
  EXPECT_EQ(column(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  EXPECT_EQ(column(file, "PRAGMA page_size"), std::vector<std::string>{GetParam().pageSize});
  EXPECT_EQ(column(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_TRUE(log.warnings.empty()) << lines(log.warnings);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteSaveStoreEarlierSaveTest, testing::ValuesIn(kEarlierSaves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sea::test
