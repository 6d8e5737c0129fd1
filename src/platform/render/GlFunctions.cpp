/*
 * Expands the entry-point list twice, first to define each pointer as null, then to load it by
 * name.
 */
#include "platform/render/GlFunctions.h"

namespace tw::gl {

#define TW_GL_DEFINE(type, name) type name = nullptr;
TW_GL_FUNCTIONS(TW_GL_DEFINE)
#undef TW_GL_DEFINE

bool LoadFunctions(ProcLoader load, std::string& missing) {
#define TW_GL_LOAD(type, name)                       \
    name = reinterpret_cast<type>(load("gl" #name)); \
    if (!name) {                                     \
        missing = "gl" #name;                        \
        return false;                                \
    }
    // Returns at the first missing name, leaving the pointers after it unchanged.
    TW_GL_FUNCTIONS(TW_GL_LOAD)
#undef TW_GL_LOAD
    return true;
}

}  // namespace tw::gl
