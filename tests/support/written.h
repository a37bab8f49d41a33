// What a test had written to a file it holds open (a tmpfile standing in
// for stderr or a report), from its start.
#pragma once
#include <cstdio>
#include <string>

inline std::string Written_To(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}
