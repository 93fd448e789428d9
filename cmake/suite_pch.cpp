// Compiles the precompiled header that the suite's folders share; it has no code of its own.
