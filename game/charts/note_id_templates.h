#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/charts/note_base_data.h"
#include "game/charts/note_data_list.h"
#include "game/charts/note_id.h"
#include "game/core/singleton_scriptable.h"

namespace engine {
class GameObject;
class JsonValue;
}  // namespace engine

namespace ZorvatGameplay {

/// One kind and the hazard template it plays with, named by the template's resource path.
struct IDAndTemplate {
    NoteID ID = NoteID::None;
    std::string Template;
};

/// The table that ties each kind to its hazard template; also the factory of empty records.
class NoteIDTemplates : public SingletonScriptable<NoteIDTemplates> {
public:
    static constexpr const char* kAssetClass = "NoteIDTemplates";
    /// Reads "IDAndTemplates": [{"ID": kind, "Template": "resource path"}, ...].
    static std::unique_ptr<NoteIDTemplates> ReadAsset(const engine::JsonValue& root);

    std::vector<IDAndTemplate> IDAndTemplates;

    /// A new record of the class of `noteID`, with every field 0, false or none (see the
    /// checkpoint and shake constructors); none for 0 and for any value outside 1 to 24.
    static std::unique_ptr<NoteBaseData> CreateNoteData(NoteID noteID);
    /// The same record made in the blocks of `into` and appended to it; none (and nothing
    /// appended) where CreateNoteData gives none.
    static NoteBaseData* CreateNoteData(NoteID noteID, NoteDataList& into);
    /// The template object of the first entry for `noteID`; none when no entry has it or its
    /// template is not in the resource store.
    static engine::GameObject* GetTemplate(NoteID noteID);
};

}  // namespace ZorvatGameplay
