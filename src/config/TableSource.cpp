/*
 * Finds the text of a table by trying its sources in a fixed order: the calling thread's snapshot,
 * a candidate on trial, the downloaded copy, then the shipped text. Trial and Snapshot switch the
 * first two on for as long as they live. Only text from the downloaded copy is marked
 * isDownloaded.
 */
#include "config/TableSource.h"

#include "config/ConfigError.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "playerdata/DataHelper.h"
#include "playerdata/PrefKeys.h"

std::filesystem::path TableSource::DownloadedPath(const std::string& name) {
    return tw::Device::PersistentDataPath() / "configs" / (name + ".csv");
}

TableSource::Trial::Trial(const std::string& name, const std::filesystem::path& candidate) : _name(name) {
    // Only one trial per name may live at a time, since the destructor erases the entry and does
    // not restore an earlier one.
    sCandidates[name] = candidate;
}

TableSource::Trial::~Trial() { sCandidates.erase(_name); }

// Keeping the outer pointer lets snapshots nest, provided they end in reverse order. The texts are
// not copied and must outlive the snapshot.
TableSource::Snapshot::Snapshot(const Texts& texts) : _outer(tSnapshot) { tSnapshot = &texts; }

TableSource::Snapshot::~Snapshot() { tSnapshot = _outer; }

TableSource::Texts TableSource::InUse(const std::vector<std::string>& names) {
    Texts texts;
    for (const std::string& name : names) texts[name] = Load(name).content;
    return texts;
}

TableSource::Text TableSource::Load(const std::string& name) {
    // This branch returns or throws before sCandidates is touched, so a thread with a snapshot
    // never reads that shared map.
    if (tSnapshot) {
        const auto text = tSnapshot->find(name);
        if (text == tSnapshot->end()) throw ConfigError(name, "", ConfigError::WholeRow, "the table is not known");
        return {text->second, false};
    }
    if (const auto candidate = sCandidates.find(name); candidate != sCandidates.end()) {
        std::optional<std::string> content = tw::Resources::ReadFile(candidate->second);
        if (!content) throw ConfigError(name, "", ConfigError::WholeRow, "the new table cannot be read");
        return {std::move(*content), false};
    }
    const std::filesystem::path file = DownloadedPath(name);
    std::error_code ec;
    // With the error code, a failed test counts as no file and does not throw.
    if (std::filesystem::exists(file, ec)) {
        if (auto content = tw::Resources::ReadFile(file)) return {std::move(*content), true};
        tw::Log::Warning("[TableSource] Load(): cannot read " + file.string());
        SetAside(name);
    }
    return {BuiltIn(name), false};
}

std::string TableSource::BuiltIn(const std::string& name) {
    const tw::TextAsset* asset = tw::Resources::Load<tw::TextAsset>("Configs/" + name);
    if (!asset) throw ConfigError(name, "", ConfigError::WholeRow, "the game ships no text \"Configs/" + name + "\"");
    return asset->text;
}

void TableSource::SetAside(const std::string& name) {
    const std::filesystem::path file = DownloadedPath(name);
    std::filesystem::path bad = file;
    bad += ".bad";
    std::error_code ec;
    std::filesystem::rename(file, bad, ec);
    // If the move fails the file is deleted, or the next Load would find it again.
    if (ec) {
        tw::Log::Error("[TableSource] SetAside(): cannot move " + file.string() + ": " + ec.message());
        std::filesystem::remove(file, ec);
    }
    DataHelper::SetString(PrefKeys::TableVersion(name), "");
    tw::Log::Warning("[TableSource] SetAside(): the downloaded table \"" + name + "\" was set aside as " +
                     bad.string());
}
