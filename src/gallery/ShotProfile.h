#pragma once
// A shot's settings live in memory for as long as the shot runs, so that
// shots neither read nor change the user's stored choices.
#include "PlatformProfile.h"
#include "core/Profile.h"

namespace gallery {

class CShotProfile {
public:
    CShotProfile() { SetAppProfile(&m_profile); }
    ~CShotProfile() { SetAppProfile(nullptr); }
    CShotProfile(const CShotProfile&) = delete;
    CShotProfile& operator=(const CShotProfile&) = delete;
    CMemoryProfile* operator->() { return &m_profile; }
    CMemoryProfile m_profile;
};

} // namespace gallery
