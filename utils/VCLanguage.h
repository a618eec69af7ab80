#pragma once

class QApplication;

// The interface language: "translator" in "config.ini" of the working folder,
// "en" or "zh"; a missing file or key means Chinese. GUI thread only.

// True when "translator" is not empty and not exactly "zh".
bool IsEnglishLanguage();
// SetLanguage with the saved choice.
void ApplySavedLanguage(QApplication* app);
// Replaces the application's translator with the catalogue of the language and
// stores the choice.
void SetLanguage(QApplication* app, bool english);
