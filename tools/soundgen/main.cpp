// zorbel_soundgen OUTPUT_DIR: synthesises every sound of the game into
// OUTPUT_DIR/<resource path>.ogg (Ogg Vorbis). The build runs it; nothing is downloaded.
#include <cstdio>
#include <string>

#include "ogg_file.h"
#include "sounds.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    int failures = 0;
    for (const soundgen::SoundRecipe& sound : soundgen::AllSounds()) {
        if (!soundgen::WriteOgg(root + "/" + sound.path + ".ogg", sound.make())) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
