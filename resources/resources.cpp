// Resources only; CMake needs one source to make a library.
