#pragma once

// Content registers itself: each template, scene and scene part lives in a file of its own that
// declares, at namespace scope,
//     ZORVAT_CONTENT("Hazards/Arrow") { engine::ResourceStore::RegisterTemplate("Hazards/Arrow", Build); }
// and RegisterContent() runs every such registration once, in the order of their names. The
// library is linked whole, so a new file needs no list to be edited.

namespace content {

using Registration = void (*)();

/// Records a registration under a unique name; used by ZORVAT_CONTENT.
struct ContentRegistrar {
    ContentRegistrar(const char* name, Registration registration);
};

/// Runs every recorded registration (templates with the resource store, scenes with the scene
/// manager); later calls do nothing.
void RegisterContent();

}  // namespace content

#define ZORVAT_CONTENT_CAT2(a, b) a##b
#define ZORVAT_CONTENT_CAT(a, b) ZORVAT_CONTENT_CAT2(a, b)
/// Declares the registration of one piece of content; the body follows the macro.
#define ZORVAT_CONTENT(name)                                                                  \
    static void ZORVAT_CONTENT_CAT(RegisterContent_, __LINE__)();                             \
    static const ::content::ContentRegistrar ZORVAT_CONTENT_CAT(contentRegistrar_, __LINE__){ \
        name, &ZORVAT_CONTENT_CAT(RegisterContent_, __LINE__)};                               \
    static void ZORVAT_CONTENT_CAT(RegisterContent_, __LINE__)()
