#pragma once
#include <cstdint>
#include <vector>

namespace tw {

// GPU objects belong to one GL context. The renderer that owns the context opens
// it here; assets that hold GPU ids (meshes, textures) hand them back through
// Release when they go away, and the renderer deletes them on its next frame.
// Ids of a context that has already ended are dropped: they died with it.
class GpuResources {
public:
    enum class Kind { Buffer, VertexArray, Texture };
    struct Released {
        Kind kind;
        std::uint32_t id;
    };

    // A fresh serial for a new context, which becomes the current one.
    static std::uint32_t OpenContext();
    static void CloseContext(std::uint32_t context);
    // The context whose ids are live; 0 when no renderer holds one.
    static std::uint32_t CurrentContext();

    static void Release(std::uint32_t context, Kind kind, std::uint32_t id);
    // Moves the ids released for the current context into `out`.
    static void TakeReleased(std::vector<Released>& out);
};

}  // namespace tw
