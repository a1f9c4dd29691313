// Leaks inside system libraries the tests cannot free (the font cache that Qt
// fills through fontconfig). Built in, so the tests pass however they are run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus\nleak:libX11\n";
}
