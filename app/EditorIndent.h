#pragma once
// An editor's indentation: its tab width and whether Tab types spaces.
#include "highlight/LanguageChoice.h"

class TMEEdit;

void SetEditorIndent(TMEEdit &editor, TLangIndent indent);
