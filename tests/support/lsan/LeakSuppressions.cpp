// Under the address sanitizer: fontconfig keeps a few process-lifetime allocations that it never frees;
// they are not leaks of ours. Unused in other builds.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
