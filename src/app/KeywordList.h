#pragma once
// The keyword list control the main window shows in each tab page.
#include "lists/InputKeywordList.h"
