#include "KeywordGenerator.h"

#include <array>
#include <random>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 96> kWords = {
    "cheap",   "red",     "shoes",    "buy",     "online",   "best",    "running", "women",   "men",      "kids",
    "sale",    "black",   "leather",  "boots",   "jacket",   "winter",  "summer",  "dress",   "shirt",    "jeans",
    "store",   "near",    "me",       "free",    "shipping", "discount", "price",  "review",  "top",      "new",
    "used",    "car",     "rental",   "hotel",   "flights",  "london",  "paris",   "deals",   "insurance", "quote",
    "cheapest", "luxury", "vintage",  "blue",    "green",    "white",   "size",    "large",   "small",    "organic",
    "coffee",  "tea",     "maker",    "machine", "espresso", "beans",   "laptop",  "phone",   "case",     "charger",
    "wireless", "mouse",  "keyboard", "gaming",  "chair",    "desk",    "office",  "home",    "garden",   "tools",
    "kitchen", "knife",   "set",      "pan",     "non",      "stick",   "recipe",  "easy",    "quick",    "healthy",
    "dog",     "food",    "cat",      "toys",    "bed",      "training", "course", "learn",   "english",  "spanish",
    "how",     "to",      "fix",      "repair",  "service",  "local",
};

CString Widen(std::string_view s) { return CString(s.begin(), s.end()); }

CString MakePhrase(std::mt19937& rng, int words) {
    std::uniform_int_distribution<std::size_t> pick(0, kWords.size() - 1);
    CString phrase;
    for (int w = 0; w < words; ++w) {
        if (w > 0) phrase += u' ';
        phrase += Widen(kWords[pick(rng)]);
    }
    return phrase;
}

} // namespace

CStringArray GenerateKeywordList(std::size_t count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    // Weighted towards 2-4 words, which gives about 22 characters a phrase.
    std::discrete_distribution<int> wordCount({0, 8, 25, 30, 22, 10, 5});
    std::uniform_int_distribution<int> percent(0, 99);
    CStringArray list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int roll = percent(rng);
        if (roll < 8 && !list.empty()) { // exact duplicate of an earlier phrase
            std::uniform_int_distribution<std::size_t> earlier(0, list.size() - 1);
            list.push_back(list[earlier(rng)]);
            continue;
        }
        CString phrase = MakePhrase(rng, wordCount(rng));
        if (roll < 12) { // case variant: first letters up
            bool start = true;
            for (char16_t& c : phrase) {
                if (start && c >= u'a' && c <= u'z') c = char16_t(c - 32);
                start = c == u' ';
            }
        } else if (roll < 13) {
            for (char16_t& c : phrase)
                if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
        }
        list.push_back(std::move(phrase));
    }
    return list;
}

CStringArray GenerateKeywordListWithWords(std::size_t count, int words, std::uint32_t seed) {
    std::mt19937 rng(seed);
    CStringArray list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) list.push_back(MakePhrase(rng, words));
    return list;
}

CString JoinLines(const CStringArray& list) {
    CString text;
    std::size_t total = 0;
    for (const CString& s : list) total += s.size() + 2;
    text.reserve(total);
    for (const CString& s : list) {
        text += s;
        text += u"\r\n";
    }
    return text;
}
