#include "core/rounds/rounds.h"

#include <fmt/format.h>

#include <charconv>

#include "core/store_keys.h"
#include "platform/engine.h"

namespace casino::rounds {

Rounds::Shared Rounds::shared{};

void Rounds::Shared::reset() {
    platform::wipe(key.server.data(), key.server.size());
    loaded = false;
    key = platform::RoundKey{};
    commitment.clear();
    open = false;
    openCounter = -1;
    outside = false;
    draws.clear();
    actions.clear();
    heldFor.clear();
}

namespace {

// A paid slot spin draws about 230 values, a run of free spins some thousands: reserved once,
// so that a frame that draws never grows the list.
constexpr size_t kDrawsReserved = 4096;

// Every generator of the engine that rounds draw from, the shared one first.
template <class Fn>
void eachGenerator(platform::Engine& e, Fn&& fn) {
    fn(e.random, uint32_t{0});
    for (auto& [name, g] : e.generators)
        if (!g.outsideRounds()) fn(g, generatorNumber(name));
}

void save(platform::Engine& e, const platform::RoundKey& k) {
    platform::Prefs& p = e.prefs();
    p.setString(keys::kRoundServerSeed, platform::toHex(k.server));
    p.setString(keys::kRoundClientSeed, k.clientSeed());
    p.setString(keys::kRoundCounter, fmt::format("{}", k.counter));
}

platform::RoundKey& key() {
    Rounds::Shared& r = Rounds::shared;
    if (r.loaded) return r.key;
    r.loaded = true;
    r.draws.reserve(kDrawsReserved);
    platform::Engine& e = platform::engine();
    platform::Prefs& p = e.prefs();
    platform::RoundKey k;
    std::string text;
    bool whole =
        p.readString(keys::kRoundServerSeed, text) && platform::fromHex(text, k.server.data(), k.server.size());
    std::string client;
    whole = whole && p.readString(keys::kRoundClientSeed, client) && !client.empty() && k.setClient(client);
    std::string counter;
    whole = whole && p.readString(keys::kRoundCounter, counter);
    if (whole) {
        const auto [end, ec] = std::from_chars(counter.data(), counter.data() + counter.size(), k.counter);
        whole = ec == std::errc{} && end == counter.data() + counter.size();
    }
    if (!whole) {
        // None yet, or a damaged pair: a fresh one. Rounds played under a damaged secret
        // cannot be checked whatever is done, and a new secret keeps the next ones honest.
        if (e.roundSeeds) {
            k = *e.roundSeeds;
        } else {
            k = platform::RoundKey{};
            k.server = platform::freshServerSeed();
            unsigned char c[8];
            platform::entropy(c, sizeof c);
            k.setClient(platform::toHex(c, sizeof c));
        }
        k.counter = 0;
        save(e, k);
    }
    r.key = k;
    r.commitment = platform::toHex(platform::commitment(k.server));
    platform::wipe(k.server.data(), k.server.size());
    return r.key;
}

}  // namespace

uint32_t generatorNumber(std::string_view name) {
    // FNV-1a; never 0, the shared generator's number.
    uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h == 0 ? 1 : h;
}

void begin() {
    if (!platform::Engine::exists()) return;
    Rounds::Shared& r = Rounds::shared;
    if (r.open) return;
    platform::Engine& e = platform::engine();
    platform::RoundKey& k = key();
    r.open = true;
    r.openCounter = static_cast<int64_t>(k.counter);
    r.outside = false;
    r.draws.clear();
    r.actions.clear();
    r.heldFor.clear();
    eachGenerator(e, [&](platform::Random& g, uint32_t n) {
        g.beginRound(k, n);
        g.drawLog = &r.draws;
    });
    ++k.counter;
    e.prefs().setString(keys::kRoundCounter, fmt::format("{}", k.counter));
}

bool open() { return Rounds::shared.open; }

size_t drawsSoFar() {
    if (!Rounds::shared.open) return 0;
    size_t n = 0;
    for (const platform::Random::Draw& d : Rounds::shared.draws) n += d.aside ? 0 : 1;
    return n;
}

void keepActions(std::string_view text) {
    if (Rounds::shared.open) Rounds::shared.actions.assign(text);
}

void drewOutside() {
    if (Rounds::shared.open) Rounds::shared.outside = true;
}

void setAside() {
    Rounds::Shared& r = Rounds::shared;
    if (!r.open || !platform::Engine::exists()) return;
    eachGenerator(platform::engine(), [](platform::Random& g, uint32_t) { g.endRound(); });
    r.open = false;
    r.openCounter = -1;
    r.outside = false;
    r.draws.clear();
    r.actions.clear();
    r.heldFor.clear();
}

void holdFor(std::string_view scene) {
    if (Rounds::shared.open) Rounds::shared.heldFor.assign(scene);
}

bool heldFor(std::string_view scene) {
    return Rounds::shared.open && !scene.empty() && Rounds::shared.heldFor == scene;
}

void joinHeld() { Rounds::shared.heldFor.clear(); }

int64_t openCounter() { return Rounds::shared.open ? Rounds::shared.openCounter : -1; }

void note(platform::PlayRecord& play, bool last) {
    Rounds::Shared& r = Rounds::shared;
    if (!r.open || !platform::Engine::exists()) {
        play.checkable = false;
        play.round = -1;
        play.serverHash.clear();
        play.clientSeed.clear();
        play.draws.clear();
        play.actions.clear();
        return;
    }
    platform::Engine& e = platform::engine();
    bool queued = false;
    bool outside = r.outside;
    eachGenerator(e, [&](platform::Random& g, uint32_t) {
        queued = queued || g.roundUsedQueue();
        // A generator made after the round began drew from its own seed, not the round's.
        outside = outside || !g.inRound();
    });
    play.checkable = !queued && !outside;
    play.round = r.openCounter;
    play.serverHash = r.commitment;
    play.clientSeed.assign(r.key.clientSeed());
    formatDraws(r.draws, play.draws);
    play.actions.assign(r.actions);
    // The seal goes after the draws: a record edited anywhere no longer matches it.
    const std::string sealed = platform::seal(r.key.server, sealedText(play, play.draws));
    play.draws += '|';
    play.draws += sealed;
    if (last) setAside();
}

std::string commitmentHex() {
    key();
    return Rounds::shared.commitment;
}
std::string clientSeed() { return std::string(key().clientSeed()); }
uint64_t nextCounter() { return key().counter; }

bool setClientSeed(std::string_view text) {
    // Mid-round the round's record would name a seed its draws did not come from.
    if (text.empty() || Rounds::shared.open) return false;
    platform::RoundKey& k = key();
    if (!k.setClient(text)) return false;
    platform::engine().prefs().setString(keys::kRoundClientSeed, k.clientSeed());
    return true;
}

std::string rotate() {
    Rounds::Shared& r = Rounds::shared;
    // Mid-round the secret would tell the rest of the round (where the bombs lie).
    if (r.open) return {};
    platform::Engine& e = platform::engine();
    platform::RoundKey& k = key();
    std::string old = platform::toHex(k.server);
    e.history().reveal(commitmentHex(), old);
    if (e.roundSeeds) {
        // A seeded run rotates the same way every time.
        k.server = platform::seedAfter(k.server);
    } else {
        k.server = platform::freshServerSeed();
    }
    k.counter = 0;
    r.commitment = platform::toHex(platform::commitment(k.server));
    save(e, k);
    return old;
}

std::string secretFor(std::string_view hashHex) {
    if (hashHex == commitmentHex()) return platform::toHex(key().server);
    return platform::engine().history().revealed(hashHex);
}

std::string sealedText(const platform::PlayRecord& play, std::string_view drawsText) {
    std::string text = fmt::format("{}\n{}\n{}\n{}\n{}\n{}\n{}\n{}\n{}", play.scene, play.stake, play.win, play.outcome,
                                   play.checkable ? 1 : 0, play.round, play.serverHash, play.clientSeed, drawsText);
    // Rows sealed before the actions were kept carry none, and their seal stays what it was.
    if (!play.actions.empty()) fmt::format_to(std::back_inserter(text), "\n{}", play.actions);
    return text;
}

void formatDraws(const std::vector<platform::Random::Draw>& draws, std::string& out) {
    out.clear();
    for (const platform::Random::Draw& d : draws) {
        if (!out.empty()) out += ';';
        // Shortest round-trip text: a float draw reads back to the very value drawn.
        // An upper-case kind marks a draw beside the game's rules (an advertisement's chance).
        const char kind = d.integer ? (d.aside ? 'I' : 'i') : (d.aside ? 'F' : 'f');
        fmt::format_to(std::back_inserter(out), "{} {} {} {} {}", kind, d.generator, d.lo, d.hi, d.value);
    }
}

bool parseDraws(std::string_view text, std::vector<platform::Random::Draw>& out) {
    out.clear();
    while (!text.empty()) {
        const size_t end = text.find(';');
        std::string_view item = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const char kind = item.empty() ? '\0' : item[0];
        if (item.size() < 2 || (kind != 'i' && kind != 'f' && kind != 'I' && kind != 'F') || item[1] != ' ')
            return false;
        platform::Random::Draw d;
        d.integer = kind == 'i' || kind == 'I';
        d.aside = kind == 'I' || kind == 'F';
        item.remove_prefix(2);
        auto number = [&item](auto& v) {
            const auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
            if (ec != std::errc{}) return false;
            item.remove_prefix(static_cast<size_t>(p - item.data()));
            if (!item.empty()) {
                if (item[0] != ' ') return false;
                item.remove_prefix(1);
            }
            return true;
        };
        if (!number(d.generator) || !number(d.lo) || !number(d.hi) || !number(d.value) || !item.empty()) return false;
        out.push_back(d);
        if (end == std::string_view::npos) break;
    }
    return true;
}

}  // namespace casino::rounds
