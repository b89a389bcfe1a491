/*
 * Turns a song into text: one line of details, then a line for each record, opened by its class
 * name. A local visitor gathers it all. The details are handed to it directly, while each record
 * feeds it its own fields through VisitFields.
 */
#pragma once

// A song written out whole, to compare two readings of one chart: its details and every record
// field in order, floats by their bits.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/charts/note_field_visitor.h"
#include "game/charts/song_data.h"

namespace zorvat::testing {

inline std::string DumpSong(const ZorvatGameplay::SongData& song) {
    struct Writer final : ZorvatGameplay::NoteFieldVisitor {
        using NoteFieldVisitor::Field;
        std::string out;
        void Put(std::string_view key, const std::string& value) {
            out.append(key).append("=").append(value).append(" ");
        }
        void Text(std::string_view key, const std::optional<std::string>& v) {
            // The quotes tell a missing string, written as none, from a string that holds that
            // very word.
            Put(key, v ? "\"" + *v + "\"" : std::string("none"));
        }
        void Field(std::string_view key, float& v) override {
            // Decimals could hide a small difference; the bits cannot. 1.0f is written as
            // 1065353216, and 0.0f and -0.0f come out different.
            Put(key, std::to_string(std::bit_cast<std::uint32_t>(v)));
        }
        void Field(std::string_view key, std::int32_t& v) override { Put(key, std::to_string(v)); }
        void Field(std::string_view key, bool& v) override { Put(key, v ? "true" : "false"); }
        void Field(std::string_view key, std::optional<std::string>& v) override { Text(key, v); }
    } w;
    w.Text("SongClip", song.SongID());
    w.Text("SongName", song.SongName());
    w.Text("AuthorName", song.AuthorName());
    // The visitor takes a mutable reference, so it gets a copy.
    float bpm = song.SongBpm();
    w.Field("Bpm", bpm);
    w.Put("Mode", std::to_string(static_cast<int>(song.SongMode())));
    w.Text("About", song.About());
    for (const auto& record : song.NoteDatas()) {
        w.out.append("\n").append(record->ClassName()).append(": ");
        record->VisitFields(w);
    }
    return w.out;
}

}  // namespace zorvat::testing
