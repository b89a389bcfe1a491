#include "engine/audio/vorbis_headers.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/store/file_system.h"

namespace engine {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;  // up to and with the segment count

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// Joins the segments of the pages into packets until `count` are complete. False when the file
// ends first, a page does not start with its capture pattern, or a packet passes the file limit.
bool ReadPackets(std::istream& in, std::size_t count, std::vector<std::string>& packets) {
    std::string current;
    std::array<char, kPageHeaderBytes> header{};
    std::array<unsigned char, 255> lacing{};
    while (packets.size() < count) {
        if (!in.read(header.data(), header.size()) || std::memcmp(header.data(), "OggS", 4) != 0)
            return false;
        const auto segments = static_cast<unsigned char>(header[26]);
        if (!in.read(reinterpret_cast<char*>(lacing.data()), segments)) return false;
        for (std::size_t i = 0; i < segments && packets.size() < count; ++i) {
            const std::size_t at = current.size();
            if (at + lacing[i] > static_cast<std::size_t>(FileSystem::kMaxReadBytes)) return false;
            current.resize(at + lacing[i]);
            if (!in.read(current.data() + at, lacing[i])) return false;
            if (lacing[i] < 255) packets.push_back(std::exchange(current, {}));
        }
    }
    return true;
}

// The comment header: type 3, "vorbis", the vendor's length and text, the number of comments,
// then each comment's length and text.
bool CommentLengthsFit(const std::string& packet) {
    if (packet.size() < 7 || packet.compare(0, 7, "\x03vorbis") != 0) return false;
    std::size_t at = 7;
    auto skipText = [&] {
        if (packet.size() - at < 4) return false;
        const std::uint32_t length = Le32(packet, at);
        at += 4;
        if (length > packet.size() - at) return false;
        at += length;
        return true;
    };
    if (!skipText() || packet.size() - at < 4) return false;
    const std::uint32_t comments = Le32(packet, at);
    at += 4;
    if (comments > (packet.size() - at) / 4) return false;
    for (std::uint32_t i = 0; i < comments; ++i)
        if (!skipText()) return false;
    return true;
}

}  // namespace

std::string VorbisHeadersFault(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open the file";
    std::vector<std::string> packets;
    if (!ReadPackets(in, 2, packets) || packets[0].compare(0, 7, "\x01vorbis") != 0)
        return "not a readable OGG Vorbis file";
    if (!CommentLengthsFit(packets[1])) return "the comment header gives lengths beyond its end";
    return {};
}

}  // namespace engine
