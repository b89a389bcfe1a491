/*
 * Gathers registrations into one process-wide list and later runs them in a single sorted pass.
 * The pass works on a copy of the list and sets its flag before it starts, so an entry recorded
 * afterwards stays in the list but does not run.
 */
#include "content/content_registry.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace content {

namespace {

struct Entry {
    std::string name;
    Registration registration;
};

// A function-local list, so that registrars in any file may run before this one's statics.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

ContentRegistrar::ContentRegistrar(const char* name, Registration registration) {
    Entries().push_back({name, registration});
}

void RegisterContent() {
    static bool done = false;
    if (done) return;
    done = true;
    std::vector<Entry> entries = Entries();
    // Sorting puts equal names side by side for the check below, and stability keeps them in
    // recording order; a duplicate gets a warning, yet both run.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.name < b.name; });
    // Writing i + 1 < size() keeps an empty list out of the loop, where size() - 1 would wrap
    // around.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        if (entries[i].name == entries[i + 1].name)
            engine::Log::Warning("Content registered twice under " + entries[i].name + ".");
    for (const Entry& entry : entries) entry.registration();
}

}  // namespace content
