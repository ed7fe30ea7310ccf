// Every table of screen texts comes in a German and an English instance; this picks one.
#pragma once

#include "host/data.h"

namespace host {

/// The table of `language` of the German and English tables given.
template <typename Texts>
constexpr const Texts& in_language(Language language, const Texts& german, const Texts& english) {
  return language == Language::kEnglish ? english : german;
}

}  // namespace host
