// Objects in the class library's persistent streams, as far as window
// objects need them: strings, pointers that are either null or an object,
// and the classes that a reading stream builds by their names.
//
// Implements: TStreamable (streamableName, write, read); TStreamableClass,
//   which registers a class's streamable name with a function that builds
//   an empty object of it (a static TStreamableClass per class);
//   opstream << TStreamable* and ipstream >> TStreamable*&;
//   opstream::writeString and ipstream::readString (owl/streams.h).
// The bytes, the layer's own:
//   a string: its 16-bit length, then its characters (no terminator); a
//     null string has the length 0xFFFF;
//   a pointer: the byte 0 for null; or the byte 1, the object's streamable
//     name as a string, then whatever its write puts.
// Reading a name that no class registered, or a damaged mark, fails the
// stream and gives a null pointer.
// Leaves out: objects written once and referred to again by index, class
//   versions, the library's object marks and its exact byte layout.
#pragma once

#include "owl/streams.h"

class TStreamable {
 public:
  virtual ~TStreamable() = default;
  // The name the class is registered under.
  virtual const char* streamableName() const = 0;
  // Puts the object's fields into the stream.
  virtual void write(opstream& os) = 0;
  // Takes the fields back in the same order; returns the object.
  virtual void* read(ipstream& is) = 0;
};

class TStreamableClass {
 public:
  using Builder = TStreamable* (*)();
  // Registers name (a literal that outlives the program) with its builder.
  TStreamableClass(const char* name, Builder build);
  // The builder of a registered name, or 0.
  static Builder Find(const char* name);
};

opstream& operator<<(opstream& os, TStreamable* object);
ipstream& operator>>(ipstream& is, TStreamable*& object);
