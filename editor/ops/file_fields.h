// Writing and reading text fields on an open file handle (a descriptor of
// the host's open(); the caller opens and closes it).
#pragma once

#include <string>

// Writes the text without its terminating zero; returns what the write
// returns (the bytes written, or -1).
int WriteText(int handle, const char* text);

// Reads one character at a time, at least one, up to a comma, the
// character with code 19 or the thirtieth character, and returns what it
// read without that last character (at most 29 characters).  At the end of
// the file it returns everything read.
std::string ReadField(int handle);
