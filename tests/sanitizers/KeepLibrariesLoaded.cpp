// Linked into every program of the AddressSanitizer build only: libraries are never unloaded, so
// the leak check at exit still sees their data (no false leak of what only they point to) and can
// name their frames (an unloaded one shows as "<unknown module>"). The OpenGL driver and its JIT
// unload themselves before that check otherwise.
extern "C" int dlclose(void*)
{
    return 0;
}
