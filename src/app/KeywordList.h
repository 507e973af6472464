#pragma once
// The keyword list control the main window shows in each tab page.
#if __has_include("lists/InputKeywordList.h")
#include "lists/InputKeywordList.h"
#else
#include "app/InputKeywordListStandIn.h"
#endif
