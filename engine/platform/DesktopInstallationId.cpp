#include "engine/platform/DesktopInstallationId.h"

#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileUtil.h"
#include "engine/storage/Storage.h"

namespace engine::platform {

DesktopInstallationId::DesktopInstallationId(const std::string& folder)
    : path_((std::filesystem::path(folder.empty() ? storage::DataFolder() : folder) / "installation-id").string()) {}

bool DesktopInstallationId::IsWellFormed(const std::string& id) {
    if (id.size() != 22) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

void DesktopInstallationId::GetId(Callback done) {
    worker_.Post([this, done = std::move(done)](std::stop_token) {
        std::optional<std::string> id;
        std::string error;
        {
            std::lock_guard lock(mutex_);
            if (!cached_) {
                if (auto text = ReadWholeFile(path_)) {
                    std::string t = *text;
                    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
                    if (IsWellFormed(t)) cached_ = t;
                    else Log::Warning("The installation identifier in " + path_ + " is malformed; a new one is made");
                }
            }
            if (!cached_) {
                std::string fresh = RandomToken(16);
                if (WriteFileAtomically(path_, fresh + "\n")) cached_ = fresh;
                else error = "cannot store the installation identifier in " + path_;
            }
            id = cached_;
        }
        if (done) done(id, error);
    });
}

}  // namespace engine::platform
