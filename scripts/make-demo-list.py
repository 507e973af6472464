#!/usr/bin/env python3
"""Writes resources/demo-keywords.txt, the list that "Load Demo Keywords" loads.

The phrases read like what people type into a search box for a handful of
everyday markets. They are built by combining a small vocabulary with a few
phrase patterns; a tiny linear congruential generator picks the combinations,
so the output is the same on every machine and every Python version.

Output: exactly COUNT distinct lower-case ASCII phrases, one per line, each
line ended by CR LF.  Usage: python3 scripts/make-demo-list.py [OUTPUT]
"""
import os
import sys

COUNT = 2713

# Markets: product nouns with a few words that go with them.
MARKETS = [
    {
        "products": ["running shoes", "trail shoes", "hiking boots", "sneakers", "sandals",
                     "walking shoes", "winter boots", "slippers", "soccer cleats", "basketball shoes"],
        "qualities": ["waterproof", "lightweight", "leather", "wide fit", "kids", "mens", "womens",
                      "vegan", "cushioned", "non slip"],
        "brands": ["trailfox", "northpeak", "stridex", "kolmar"],
        "audiences": ["runners", "flat feet", "wide feet", "kids", "women", "men", "walking", "winter"],
        "actions": ["buy", "order", "shop for", "compare"],
    },
    {
        "products": ["laptop", "gaming laptop", "tablet", "monitor", "mechanical keyboard",
                     "wireless mouse", "usb c hub", "external hard drive", "webcam", "printer"],
        "qualities": ["refurbished", "4k", "portable", "budget", "quiet", "ergonomic", "15 inch",
                      "bluetooth", "student", "touchscreen"],
        "brands": ["veltro", "pixelon", "arcbyte", "lumetra"],
        "audiences": ["students", "gaming", "video editing", "programming", "kids", "home office", "travel"],
        "actions": ["buy", "order", "compare", "shop for"],
    },
    {
        "products": ["car insurance", "home insurance", "travel insurance", "pet insurance",
                     "life insurance", "renters insurance", "health insurance", "dental insurance"],
        "qualities": ["cheap", "affordable", "low cost", "instant", "comprehensive", "family",
                      "senior", "short term"],
        "brands": ["shieldline", "coverwell", "harborlife"],
        "audiences": ["young drivers", "seniors", "families", "students", "new drivers", "self employed"],
        "actions": ["compare", "find", "get", "buy"],
    },
    {
        "products": ["hotel", "beach resort", "cabin rental", "holiday cottage", "campsite",
                     "city break", "cruise", "flight", "car hire", "hostel"],
        "qualities": ["last minute", "all inclusive", "pet friendly", "family", "luxury", "cheap",
                      "weekend", "romantic", "budget", "oceanfront"],
        "brands": ["staywise", "bluecrest", "wayfarer"],
        "audiences": ["families", "couples", "groups", "dogs", "kids", "students"],
        "actions": ["book", "find", "compare", "rent"],
    },
    {
        "products": ["lawn mower", "garden hose", "raised garden bed", "compost bin", "hedge trimmer",
                     "patio furniture", "bird feeder", "greenhouse", "leaf blower", "garden shed"],
        "qualities": ["cordless", "electric", "wooden", "metal", "small", "heavy duty", "solar",
                      "self propelled", "folding", "outdoor"],
        "brands": ["greenmoss", "fieldcraft", "hollowoak"],
        "audiences": ["small gardens", "large lawns", "balconies", "beginners", "hills"],
        "actions": ["buy", "order", "shop for", "compare"],
    },
    {
        "products": ["coffee maker", "espresso machine", "blender", "air fryer", "slow cooker",
                     "stand mixer", "toaster", "rice cooker", "kettle", "food processor"],
        "qualities": ["stainless steel", "compact", "programmable", "glass", "smart", "quiet",
                      "large", "single serve", "cordless", "digital"],
        "brands": ["brewmont", "kitchella", "pantryline"],
        "audiences": ["small kitchens", "beginners", "families", "one person", "camping"],
        "actions": ["buy", "order", "shop for", "compare"],
    },
    {
        "products": ["yoga mat", "dumbbells", "treadmill", "exercise bike", "resistance bands",
                     "kettlebell", "rowing machine", "foam roller", "pull up bar", "gym bag"],
        "qualities": ["adjustable", "non slip", "folding", "home", "heavy", "thick", "compact",
                      "beginner", "commercial", "eco friendly"],
        "brands": ["corefit", "pulsegear", "ironleaf"],
        "audiences": ["beginners", "home", "seniors", "small spaces", "women", "men"],
        "actions": ["buy", "order", "shop for", "compare"],
    },
    {
        "products": ["dog food", "cat litter", "dog bed", "cat tree", "dog leash", "aquarium",
                     "bird cage", "dog toys", "cat food", "pet carrier"],
        "qualities": ["grain free", "organic", "orthopedic", "large", "small", "puppy", "senior",
                      "clumping", "indestructible", "airline approved"],
        "brands": ["pawsome", "tailwise", "furrow"],
        "audiences": ["puppies", "kittens", "senior dogs", "large dogs", "small dogs", "indoor cats"],
        "actions": ["buy", "order", "shop for", "compare"],
    },
    {
        "products": ["web hosting", "domain name", "website builder", "email marketing",
                     "accounting software", "crm software", "vpn", "cloud storage", "antivirus",
                     "project management software"],
        "qualities": ["free", "small business", "cheap", "secure", "unlimited", "wordpress",
                      "online", "best rated", "open source", "monthly"],
        "brands": ["hostlark", "datanest", "ledgerly"],
        "audiences": ["small business", "startups", "freelancers", "nonprofits", "beginners"],
        "actions": ["compare", "find", "get", "try"],
    },
    {
        "products": ["wedding dress", "engagement ring", "wedding venue", "wedding photographer",
                     "bridesmaid dresses", "wedding cake", "wedding invitations", "wedding bands"],
        "qualities": ["vintage", "custom", "rustic", "affordable", "handmade", "boho", "lace",
                      "outdoor"],
        "brands": ["ivorylane", "vowcraft"],
        "audiences": ["small weddings", "beach weddings", "winter weddings", "curvy brides"],
        "actions": ["buy", "find", "book", "compare"],
    },
    {
        "products": ["plumber", "electrician", "roofer", "locksmith", "house cleaner", "dentist",
                     "car mechanic", "dog groomer", "personal trainer", "tutor"],
        "qualities": ["emergency", "local", "24 hour", "licensed", "affordable", "mobile",
                      "same day", "certified", "best", "cheap"],
        "brands": [],
        "audiences": ["apartments", "small business", "seniors", "landlords", "homeowners"],
        "actions": ["find", "hire", "book", "call"],
    },
    {
        "products": ["spanish lessons", "guitar lessons", "piano lessons", "driving lessons",
                     "online course", "coding bootcamp", "photography class", "cooking class"],
        "qualities": ["beginner", "online", "private", "group", "weekend", "evening", "intensive",
                      "free"],
        "brands": ["learnly", "skillbridge"],
        "audiences": ["adults", "kids", "beginners", "seniors", "teens"],
        "actions": ["book", "find", "compare", "sign up for"],
    },
]

CITIES = ["boston", "denver", "seattle", "austin", "chicago", "portland", "miami", "atlanta",
          "phoenix", "dallas", "san diego", "nashville", "orlando", "houston", "london",
          "manchester", "dublin", "toronto", "vancouver", "sydney"]

YEARS = ["2012", "2013"]

# Words that read naturally after "buy x", "find x" and the like.
ACTION_SUFFIXES = ["online", "near me", "today", "with free shipping", "uk", "cheap"]

QUESTIONS = ["how to choose", "how to clean", "how to fix", "where to buy", "what is the best",
             "how much is", "how to use"]

SUFFIXES = ["online", "for sale", "reviews", "deals", "sale", "prices", "coupon", "discount",
            "near me", "free shipping", "uk", "outlet", "comparison", "ratings"]


class Lcg:
    """A 32-bit linear congruential generator: reproducible everywhere."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def below(self, n):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) % n

    def pick(self, items):
        return items[self.below(len(items))]


def make_phrase(rng):
    market = rng.pick(MARKETS)
    product = rng.pick(market["products"])
    quality = rng.pick(market["qualities"])
    pattern = rng.below(16)
    if pattern == 0:
        return product
    if pattern == 1:
        return f"{quality} {product}"
    if pattern == 2:
        return f"{product} {rng.pick(SUFFIXES)}"
    if pattern == 3:
        return f"{quality} {product} {rng.pick(SUFFIXES)}"
    if pattern == 4:
        return f"{rng.pick(market['actions'])} {quality} {product}"
    if pattern == 5:
        return f"{rng.pick(market['actions'])} {product} {rng.pick(ACTION_SUFFIXES)}"
    if pattern == 6:
        return f"best {product} for {rng.pick(market['audiences'])}"
    if pattern == 7:
        return f"{product} {rng.pick(CITIES)}"
    if pattern == 8:
        return f"{quality} {product} {rng.pick(CITIES)}"
    if pattern == 9:
        return f"{rng.pick(QUESTIONS)} a {product}"
    if pattern == 10:
        return f"best {quality} {product} {rng.pick(YEARS)}"
    if pattern == 11 and market["brands"]:
        return f"{rng.pick(market['brands'])} {product}"
    if pattern == 12 and market["brands"]:
        return f"{rng.pick(market['brands'])} {product} {rng.pick(SUFFIXES)}"
    if pattern == 13:
        return f"cheap {product}"
    if pattern == 14:
        return f"{product} vs {rng.pick(market['products'])}"
    return f"{quality} {product} for {rng.pick(market['audiences'])}"


def make_list(count):
    rng = Lcg(20131003)
    seen = set()
    phrases = []
    while len(phrases) < count:
        phrase = make_phrase(rng)
        words = phrase.split()
        # "laptop vs laptop" and the like are not what anyone types.
        if len(set(words)) != len(words) or phrase in seen:
            continue
        seen.add(phrase)
        phrases.append(phrase)
    return phrases


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "demo-keywords.txt")
    phrases = make_list(COUNT)
    for p in phrases:
        assert p.isascii() and p == p.lower() and p.strip() == p and "\t" not in p
    data = "".join(p + "\r\n" for p in phrases).encode("ascii")
    with open(out, "wb") as f:
        f.write(data)
    print(f"{out}: {len(phrases)} phrases, {len(data)} bytes")


if __name__ == "__main__":
    main()
