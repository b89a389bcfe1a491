// songgen: renders a score to a WAV file. Usage: songgen SCORE OUT.wav [--rate HZ]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/wav_writer.h"
#include "tools/songgen/render.h"
#include "tools/songgen/score.h"

// Reads, parses and renders before it touches the output, so a faulty score leaves an existing WAV
// as it was. Exit code 2 means bad arguments, 1 a score that cannot be used or a WAV that cannot
// be written.
int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--rate")) {
        std::fprintf(stderr, "usage: songgen SCORE OUT.wav [--rate HZ]\n");
        return 2;
    }
    // 0 stands for no rate given. `atoi` also turns text without a leading number into 0, which
    // the range check below then refuses.
    const int asked = argc == 5 ? std::atoi(argv[4]) : 0;
    if (argc == 5 && (asked < 8000 || asked > 192000)) {
        std::fprintf(stderr, "songgen: --rate must lie between 8000 and 192000\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "songgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto score = songgen::ParseScore(text.str(), error);
    if (!score) {
        std::fprintf(stderr, "songgen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // The command line's rate, else the score's, else 48 kHz.
    const int rate = asked ? asked : score->rate ? score->rate : 48000;
    const std::vector<float> samples = songgen::Render(*score, rate);
    const std::filesystem::path out(argv[2]);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    // The 2 is the channel count and must match the interleaved left and right samples from
    // `Render`.
    if (!engine::WriteWav(out.string(), 2, rate, samples)) {
        std::fprintf(stderr, "songgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
