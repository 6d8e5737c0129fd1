#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/AssetBundle.h"
#include "platform/services/HttpCloud.h"
#include "platform/services/RemoteConfigDocument.h"
#include "services/CoreConfig.h"

// What the cloud back end reads from an answer's body: the remote configuration, the
// sign-in answer, a bundle and the bootstrap record; and the storage paths it will ask for.
TW_FUZZ_TARGET(cloud) {
    const std::string_view text = AsText(data, size);
    std::string problem;
    tw::RemoteConfigDocument::Parse(text, problem);
    tw::HttpCloud::ParseSignIn(std::string(text));
    tw::HttpCloud::IsStoragePath(std::string(text));
    tw::AssetBundle::FromBytes(text, problem);
    CoreConfig::Parse(std::string(text));
}
