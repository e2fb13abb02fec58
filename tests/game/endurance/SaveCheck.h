#pragma once
// Checks a data folder after the game was killed: the save store must open,
// hold only whole records, and not be behind the last progress the game held
// as saved (the probe's journal, see EnduranceProbe.h).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brickhatch::endurance {

/// The progress that counts: level and attempt, coins by currency, owned items.
struct Progress {
    int level = 1;
    int attempt = 1;
    std::map<std::string, double> coins;
    std::set<std::string> owned;
};

/// The last "saved" line of a probe journal; a line that is not whole JSON is
/// a problem (the probe writes each line in one go).
std::optional<Progress> LastSaved(const std::string& journalPath, std::vector<std::string>& problems);

/// Reads save.db in `folder` with SQLite itself: the file's integrity, the
/// store's tables, nothing kept aside, every record whole JSON of its shape.
/// Items owned by default count as owned while the items record holds none.
std::optional<Progress> ReadStoreDirectly(const std::string& folder, std::vector<std::string>& problems);

/// Opens the store as the game does and loads the save managers; a store
/// that had to be moved aside, or a record kept aside, is a problem.
std::optional<Progress> ReadStoreAsTheGame(const std::string& folder, std::vector<std::string>& problems);

/// The game's JSON-lines logs in `folder` (analytics, attribution, crash
/// reports): every line whole JSON, so a kill never merged two events.
void CheckEventLogs(const std::string& folder, std::vector<std::string>& problems);

/// Adds `coins` of "Coin" to the saved wallet through the game's manager (a
/// saved game with money to spend in the next run).
void GiveCoins(const std::string& folder, double coins);

/// The reasons `now` is behind `saved` (empty when it is not): a lower level,
/// a lower attempt at the same level, an item no longer owned, fewer coins
/// (unless an item was bought since: its price may have gone).
std::vector<std::string> BehindBy(const Progress& now, const Progress& saved);

}  // namespace brickhatch::endurance
