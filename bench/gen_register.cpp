// Writes a large register of invented horses into a new database file, for the benchmarks.
//   gen_register OUT.mdb [N] [--seed S] [--password P] [--owners K]
//
// The file has the tables of data/schema.sql, one options record, N horses each with its companion
// record, and the Security row with the verifier of the password. The horses come in generations: the
// first generation has 'Unknown' parents, every later horse has a sire and a dam of the generation
// before it, so a horse of the last generation has a pedigree as deep as there are generations. A few
// stallions of every generation are popular and sire hundreds of foals. Everything follows from the
// seed. The name of one horse of the last generation is printed and written to OUT.mdb.horse. With
// --owners the horses belong to K owners, each of them owning one at least where there are K horses.

#include "BenchSupport.h"
#include "database/NameKey.h"
#include "database/PasswordVerifier.h"
#include "database/SecurityTable.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <unordered_set>
#include <vector>

#ifndef SOURCE_DATA_DIR
#error "SOURCE_DATA_DIR must name the folder of schema.sql"
#endif

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "gen_register: %s\n", message.c_str());
    return 1;
}

// The shared generator with the picks that making horses needs.
class Random : public bench::Random {
public:
    using bench::Random::Random;
    int between(int lo, int hi) { return lo + int(below(std::size_t(hi - lo + 1))); }
    bool chance(int percent) { return int(below(100)) < percent; }
    template <std::size_t K> const char* pick(const char* const (&list)[K]) { return list[below(K)]; }
};

const char* const kOnsets[] = {"Al",  "Bel", "Cor", "Dar", "El",   "Fen", "Gal",  "Har", "Is",   "Jas",
                               "Kel", "Lor", "Mar", "Nor", "Or",   "Per", "Quin", "Ros", "Sil",  "Tam",
                               "Ul",  "Val", "Wyn", "Zan", "Bran", "Cal", "Dun",  "Fal", "Gwen", "Tor"};
const char* const kMiddles[] = {"a",  "e",  "i",  "o",  "an", "en", "in",  "on", "ar",
                                "er", "or", "el", "il", "ad", "im", "eth", "ow", "ay"};
const char* const kCodas[] = {"dor", "wen", "ric", "mir",  "las", "ton", "dale", "ra",  "na", "dan",
                              "vel", "ric", "sa",  "mond", "ley", "wyn", "bar",  "ith", "ro", "ka"};
const char* const kNouns[] = {"Star",   "Rose",    "Wind",    "Dawn",    "Storm",   "Prince", "Lady",
                              "Emir",   "Sultan",  "Promise", "Reverie", "Flame",   "Shadow", "Spirit",
                              "Dancer", "Legend",  "Echo",    "Silver",  "Gold",    "Jewel",  "Knight",
                              "Belle",  "Thunder", "Mist",    "Glory",   "Whisper", "Comet",  "Crown",
                              "Fable",  "Harbour", "Moon",    "River",   "Sky",     "Valour", "Melody"};
const char* const kBreeds[] = {"Arabian",    "Thoroughbred", "Quarter Horse", "Morgan",    "Appaloosa",
                               "Andalusian", "Hanoverian",   "Friesian",      "Welsh Cob", "Connemara"};
const char* const kBreedCodes[] = {"AR", "TB", "QH", "MO", "AP", "AN", "HN", "FR", "WC", "CO"};
const char* const kColours[] = {
    "Bay", "Chestnut", "Grey",     "Black",          "Dark Bay",        "Palomino",
    "Dun", "Roan",     "Buckskin", "Liver Chestnut", "Flea-bitten Grey"};
const char* const kFirstNames[] = {"Halvard", "Ines",     "Mara", "Teodor", "Lucia", "Anselm", "Greta",
                                   "Oskar",   "Rhiannon", "Piet", "Sabine", "Emrys", "Wilma",  "Jonas"};
const char* const kSurnames[] = {"Strom",     "Albrecht", "Delacroix", "Fenwick", "Marlowe",   "Okafor",
                                 "Lindqvist", "Moreau",   "Prescott",  "Varga",   "Whitcombe", "Hale"};
const char* const kStuds[] = {"Windhaven Stud",  "Tamarind Farm", "Silverbrook Stables", "Aldoran Arabians",
                              "Northfield Stud", "Rosehill Farm", "Greyleigh Stables",   "Marsh End Stud"};
const char* const kFaces[] = {"Star", "Star and snip", "Blaze",          "Stripe",
                              "Snip", "Bald face",     "Star and stripe"};
const char* const kLegs[] = {"left hind sock",     "right hind sock",    "four white socks",
                             "left fore stocking", "right fore coronet", "two hind socks",
                             "near hind pastern"};
const char* const kNicknames[] = {"Star",   "Boots", "Duke",   "Bella", "Sunny", "Rocky", "Misty", "Sparky",
                                  "Ginger", "Buddy", "Pepper", "Dusty", "Luna",  "Ace",   "Pip",   "Honey"};
const char* const kLevels[] = {
    "Champion",          "Reserve Champion", "Regional Champion", "Reserve National Champion",
    "National Champion", "Best in Show",     "Supreme Champion"};
const char* const kClasses[] = {"Junior", "Senior",   "Halter",    "Western Pleasure",
                                "Hunter", "Dressage", "Endurance", "Yearling"};

std::string capitalised(std::string word) {
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
        word[0] = char(word[0] - 'a' + 'A');
    return word;
}

std::string lower(std::string text) {
    for (char& ch : text) {
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    }
    return text;
}

std::string twoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

struct Horse {
    std::string name;
    bool stallion = false;
    int generation = 0;
    int sire = -1; // index in the register; -1 for 'Unknown'
    int dam = -1;
    int breed = 0;
    int year = 0;
};

// A name of one or two invented words and, when that is taken already, a number; unique ignoring case,
// at most 30 characters.
std::string makeName(Random& random, std::unordered_set<std::string>& taken) {
    std::string word = random.pick(kOnsets);
    if (random.chance(60))
        word += random.pick(kMiddles);
    word += random.pick(kCodas);
    std::string name = random.chance(80) ? word + " " + random.pick(kNouns) : capitalised(word);
    if (taken.insert(lower(name)).second)
        return name;
    for (int n = 2;; ++n) {
        const std::string numbered = name + " " + std::to_string(n + int(random.below(1000)));
        if (taken.insert(lower(numbered)).second)
            return numbered;
    }
}

class Inserter {
public:
    explicit Inserter(sqlite3* db) : db_(db) {}
    ~Inserter() { sqlite3_finalize(stmt_); }
    Inserter(const Inserter&) = delete;
    Inserter& operator=(const Inserter&) = delete;

    bool prepare() {
        return sqlite3_prepare_v2(
                   db_,
                   "INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, "
                   "markings, birthdate, nickname, awards, Picture, Original) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, NULL)",
                   -1, &stmt_, nullptr) == SQLITE_OK;
    }
    // Binds are SQLITE_STATIC: the strings outlive the step.
    void text(int position, const std::string& value) {
        sqlite3_bind_text(stmt_, position, value.data(), int(value.size()), SQLITE_STATIC);
    }
    void text(int position, const char* literal) {
        sqlite3_bind_text(stmt_, position, literal, -1, SQLITE_STATIC);
    }
    bool insert() {
        const bool ok = sqlite3_step(stmt_) == SQLITE_DONE;
        sqlite3_reset(stmt_);
        return ok;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

bool exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = message ? message : "unknown error";
    sqlite3_free(message);
    return false;
}

// The horses and their parentage, before any text is written.
std::vector<Horse> makeRegister(int count, Random& random, int* generations) {
    // Generations of at least about 20 horses, at most 16 of them: 100000 horses give 16 generations of 6250.
    const int g = std::clamp(count / 20, 1, 16);
    *generations = g;
    std::vector<Horse> horses(static_cast<std::size_t>(count));
    std::unordered_set<std::string> taken;
    taken.reserve(std::size_t(count) * 2);
    taken.insert("unknown");
    const int startYear = 2023 - 8 * g;
    std::vector<int> sires, dams, popular;
    int first = 0;
    for (int gen = 0; gen < g; ++gen) {
        const int end = int((long long)count * (gen + 1) / g);
        std::vector<int> nextSires, nextDams;
        for (int i = first; i < end; ++i) {
            Horse& h = horses[std::size_t(i)];
            h.name = makeName(random, taken);
            h.generation = gen;
            // The first two of every generation are a stallion and a mare, so the next one has parents.
            h.stallion = i == first ? true : i == first + 1 ? false : random.chance(45);
            h.year = startYear + 8 * gen + random.between(0, 4);
            if (gen > 0) {
                // A third of the foals are by one of the popular stallions of the previous generation.
                h.sire = random.chance(33) ? popular[random.below(popular.size())]
                                           : sires[random.below(sires.size())];
                h.dam = dams[random.below(dams.size())];
                h.breed = random.chance(90) ? horses[std::size_t(h.sire)].breed
                                            : int(random.below(std::size(kBreeds)));
            } else {
                h.breed = int(random.below(std::size(kBreeds)));
            }
            (h.stallion ? nextSires : nextDams).push_back(i);
        }
        sires = std::move(nextSires);
        dams = std::move(nextDams);
        popular.clear();
        for (int k = 0; k < 3; ++k)
            popular.push_back(sires[random.below(sires.size())]);
        first = end;
    }
    return horses;
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    long long count = 100000;
    std::uint64_t seed = 1;
    QString password = QStringLiteral("tulip7152");
    long long owners = 0; // the mix of couples, single owners and studs
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed" || arg == "--password" || arg == "--owners") {
            if (i + 1 >= argc)
                return fail(arg + " needs a value");
            const char* value = argv[++i];
            if (arg == "--seed")
                seed = std::strtoull(value, nullptr, 10);
            else if (arg == "--owners")
                owners = std::atoll(value);
            else
                password = QString::fromLocal8Bit(value);
        } else if (positional == 0) {
            out = arg;
            ++positional;
        } else if (positional == 1) {
            count = std::atoll(arg.c_str());
            ++positional;
        } else {
            return fail("unexpected argument " + arg);
        }
    }
    if (out.empty() || count < 2 || count > 10000000 || owners < 0)
        return fail("usage: gen_register OUT.mdb [N] [--seed S] [--password P] [--owners K]   (2 <= N <= "
                    "10000000)");
    if (QFileInfo::exists(QFile::decodeName(out.c_str())))
        return fail(out + " exists already");

    const auto started = std::chrono::steady_clock::now();
    Random random(seed);
    int generations = 0;
    const std::vector<Horse> horses = makeRegister(int(count), random, &generations);

    QFile schemaFile(QStringLiteral(SOURCE_DATA_DIR "/schema.sql"));
    if (!schemaFile.open(QIODevice::ReadOnly))
        return fail("cannot read " SOURCE_DATA_DIR "/schema.sql");
    const QByteArray schema = schemaFile.readAll();

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(out.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return fail("cannot create " + out);
    }
    db::registerNameKey(db); // the name index is built on it
    std::string error;
    // Settings of this connection only; the file itself is like one makedb writes.
    bool ok =
        exec(db, "PRAGMA cache_size = -262144", &error) && exec(db, "PRAGMA journal_mode = MEMORY", &error) &&
        exec(db, "BEGIN", &error) && exec(db, schema.constData(), &error) &&
        exec(db,
             "INSERT INTO Options (Color, textcolor, Remove, firstime, optQuality0, optQuality1, chkColor, "
             "chkGeneral, chkAwards, chkReg, chkPicture, txtCopies, cboGen, optPortrait, optLandScape) "
             "VALUES ('12632256', '0', 'No', 'Yes', 1, 0, 1, 1, 1, 1, 1, '1', '5', 1, 0)",
             &error);

    if (ok) {
        Inserter insert(db);
        ok = insert.prepare();
        if (!ok)
            error = sqlite3_errmsg(db);
        const std::string unknown = "Unknown";
        const std::string sireText = "Sire", damText = "Dam";
        std::string companion, reg, owner, height, markings, birthdate, awards, nickname;
        const std::string picture = "Unknown";
        for (std::size_t i = 0; ok && i < horses.size(); ++i) {
            const Horse& h = horses[i];
            reg = std::string(kBreedCodes[h.breed]) + "-" + twoDigits(h.year % 100) +
                  std::to_string(100000 + (i * 7919) % 900000);
            if (owners > 0) {
                const std::size_t k = i < std::size_t(owners) ? i : random.below(std::size_t(owners));
                owner = std::string(kFirstNames[k % std::size(kFirstNames)]) + " " +
                        kSurnames[k / std::size(kFirstNames) % std::size(kSurnames)] + " " +
                        std::to_string(k / (std::size(kFirstNames) * std::size(kSurnames)) + 1);
            } else {
                switch (random.below(3)) {
                case 0:
                    owner = std::string(random.pick(kFirstNames)) + " & " + random.pick(kFirstNames) + " " +
                            random.pick(kSurnames);
                    break;
                case 1:
                    owner = std::string(random.pick(kFirstNames)) + " " + random.pick(kSurnames);
                    break;
                default:
                    owner = random.pick(kStuds);
                    break;
                }
            }
            height =
                std::to_string(random.between(14, 17)) + "." + std::to_string(random.between(0, 3)) + " hh";
            switch (random.below(4)) {
            case 0:
                markings = "None";
                break;
            case 1:
                markings = random.pick(kFaces);
                break;
            default:
                markings = std::string(random.pick(kFaces)) + ", " + random.pick(kLegs);
                break;
            }
            birthdate = twoDigits(random.between(1, 12)) + "/" + twoDigits(random.between(1, 28)) + "/" +
                        std::to_string(h.year);
            nickname = random.pick(kNicknames);
            awards.clear();
            const int lines = random.between(1, 3);
            for (int k = 0; k < lines; ++k) {
                if (k > 0)
                    awards += "\r\n";
                awards += std::string(random.pick(kLevels)) + " " + random.pick(kClasses) + " " +
                          (h.stallion ? "Stallion " : "Mare ") + std::to_string(h.year + 2 + k);
            }
            const std::string& sire = h.sire < 0 ? unknown : horses[std::size_t(h.sire)].name;
            const std::string& dam = h.dam < 0 ? unknown : horses[std::size_t(h.dam)].name;
            const std::string& sex = h.stallion ? sireText : damText;
            companion = "zzzzz" + h.name;

            insert.text(4, reg);
            insert.text(5, sex);
            insert.text(6, kBreeds[h.breed]);
            insert.text(7, kColours[random.below(std::size(kColours))]);
            insert.text(8, owner);
            insert.text(9, height);
            insert.text(10, markings);
            insert.text(11, birthdate);
            insert.text(12, nickname);
            insert.text(13, awards);
            insert.text(14, picture);
            // The horse record; the bound attributes stay for the companion record.
            insert.text(1, h.name);
            insert.text(2, sire);
            insert.text(3, dam);
            ok = insert.insert();
            // Its companion: the horse itself as sire or dam, the other parent 'Unknown'.
            insert.text(1, companion);
            insert.text(2, h.stallion ? h.name : unknown);
            insert.text(3, h.stallion ? unknown : h.name);
            ok = ok && insert.insert();
            if (!ok)
                error = sqlite3_errmsg(db);
        }
    }

    if (ok) {
        const QString failure =
            db::writeSecurityTable(db, password, db::PasswordVerifier::kDefaultIterations);
        ok = failure.isEmpty();
        if (!ok)
            error = failure.toStdString();
    }
    ok = ok && exec(db, "COMMIT", &error);
    sqlite3_close(db);
    if (!ok) {
        QFile::remove(QFile::decodeName(out.c_str()));
        return fail(error);
    }

    // The last horse belongs to the last generation: its pedigree is full and as deep as the register.
    const Horse* deep = &horses.back();
    QFile nameFile(QFile::decodeName((out + ".horse").c_str()));
    if (!nameFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        nameFile.write((deep->name + "\n").c_str()) < 0)
        return fail("cannot write " + out + ".horse");
    nameFile.close();

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "gen_register: %s: %lld horses (%lld rows), %d generations, seed %llu, %.2f s\n",
                 out.c_str(), count, count * 2, generations, (unsigned long long)seed, seconds);
    std::printf("%s\n", deep->name.c_str());
    return 0;
}
