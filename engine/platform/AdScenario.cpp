/*
 * Reads an ad scenario from JSON into settings for the simulated ads. Load reads the file and logs
 * the problems; Parse does the work on a string and can be used without a file. Parsing is
 * forgiving: a bad field is reported and keeps the value it had, and reading goes on. Values are
 * layered, from built-in ones through the "defaults" block to each ad unit, and ForUnit picks the
 * layer to use.
 */
#include "engine/platform/AdScenario.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

using Json = nlohmann::json;

// Checks fields and collects complaints for one parse. It holds a reference to the source name, so
// it must not outlive that string. Keys it does not know are ignored without a message.
struct Reader {
    const std::string& source;
    std::vector<std::string>* errors;

    // Messages name the source and the full path, as in "ads.json: defaults.fillRate: must be
    // between 0 and 1". With a null error list they are dropped.
    void Fail(const std::string& field, const std::string& why) const {
        if (errors) errors->push_back(source + ": " + field + ": " + why);
    }
    // Writes to out only after every check has passed, so a missing, non-numeric or out-of-range
    // value leaves the inherited one in place. Both limits are allowed values.
    void Number(const Json& obj, const char* key, const std::string& path, double& out, double min, double max) const {
        if (!obj.contains(key)) return;
        const Json& v = obj[key];
        if (!v.is_number() || !std::isfinite(v.get<double>())) return Fail(path + key, "must be a number");
        const double d = v.get<double>();
        if (d < min || d > max) return Fail(path + key, "must be between " + Str(min) + " and " + Str(max));
        out = d;
    }
    void Text(const Json& obj, const char* key, const std::string& path, std::string& out) const {
        if (!obj.contains(key)) return;
        if (!obj[key].is_string() || obj[key].get<std::string>().empty())
            return Fail(path + key, "must be a non-empty string");
        out = obj[key].get<std::string>();
    }
    // Stream formatting keeps limits short in messages: 0.5 prints as 0.5, where std::to_string
    // would give 0.500000.
    static std::string Str(double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    }

    // Overlays the keys present in u on out, so the caller must fill out with the values to
    // inherit first.
    void Unit(const Json& u, const std::string& path, AdUnitBehaviour& out) const {
        if (!u.is_object()) return Fail(path, "must be an object");
        const std::string p = path + ".";
        Text(u, "network", p, out.network);
        Number(u, "fillRate", p, out.fillRate, 0, 1);
        if (u.contains("loadLatency")) {
            const Json& l = u["loadLatency"];
            // The pair is taken or refused as a whole, so the minimum cannot end up above the
            // maximum: [1, 3] sets both, [3, 1] changes neither. The upper bound may be at most
            // 3600.
            if (l.is_array() && l.size() == 2 && l[0].is_number() && l[1].is_number() && l[0].get<double>() >= 0 &&
                l[1].get<double>() >= l[0].get<double>() && l[1].get<double>() <= 3600) {
                out.latencyMin = l[0].get<double>();
                out.latencyMax = l[1].get<double>();
            } else {
                Fail(p + "loadLatency", "must be [min, max] seconds with 0 <= min <= max");
            }
        }
        if (u.contains("failures")) {
            const Json& f = u["failures"];
            if (!f.is_object()) {
                Fail(p + "failures", "must be an object");
            } else {
                // Works on a copy because the weights must be judged together, with omitted ones
                // inherited. With inherited weights 1, 0 and 0, a block that sets just noFill to 0
                // sums to 0 and is refused, leaving out untouched.
                AdUnitBehaviour w = out;
                Number(f, "noFill", p + "failures.", w.noFillWeight, 0, 1e6);
                Number(f, "networkError", p + "failures.", w.networkErrorWeight, 0, 1e6);
                Number(f, "silent", p + "failures.", w.silentWeight, 0, 1e6);
                if (w.noFillWeight + w.networkErrorWeight + w.silentWeight <= 0) {
                    Fail(p + "failures", "needs one weight above 0");
                } else {
                    out.noFillWeight = w.noFillWeight;
                    out.networkErrorWeight = w.networkErrorWeight;
                    out.silentWeight = w.silentWeight;
                }
            }
        }
        Number(u, "revenue", p, out.revenue, -1e6, 1e6);
        Text(u, "precision", p, out.precision);
        Number(u, "adLength", p, out.adLength, 0, 3600);
        Number(u, "bannerRefresh", p, out.bannerRefresh, 0, 86400);
        Number(u, "silentClose", p, out.silentClose, 0, 1);
        if (u.contains("reward")) {
            const Json& r = u["reward"];
            if (!r.is_object()) return Fail(p + "reward", "must be an object");
            if (r.contains("timing")) {
                const Json& t = r["timing"];
                const std::string s = t.is_string() ? t.get<std::string>() : "";
                if (s == "beforeHidden") out.rewardTiming = RewardTiming::BeforeHidden;
                else if (s == "afterHidden") out.rewardTiming = RewardTiming::AfterHidden;
                else if (s == "never") out.rewardTiming = RewardTiming::Never;
                else Fail(p + "reward.timing", "must be \"beforeHidden\", \"afterHidden\" or \"never\"");
            }
            Number(r, "delay", p + "reward.", out.rewardDelay, 0, 3600);
        }
    }
};

}  // namespace

// Needs an exact id match and otherwise falls back to the defaults. The reference points into this
// scenario, so it must not be used after the scenario is gone.
const AdUnitBehaviour& AdScenario::ForUnit(const std::string& adUnitId) const {
    auto it = adUnits.find(adUnitId);
    return it == adUnits.end() ? defaults : it->second;
}

AdScenario AdScenario::Parse(const std::string& text, const std::string& source, std::vector<std::string>* errors) {
    AdScenario s;
    Reader r{source, errors};
    // The false argument turns off exceptions: malformed text comes back as a discarded value,
    // which is reported, and the built-in scenario is returned.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        r.Fail("(file)", "is not a JSON object");
        return s;
    }
    if (j.contains("seed")) {
        // Only integers count: -1 is refused, and so is 1.0, which the parser treats as a
        // floating-point number.
        if (j["seed"].is_number_unsigned()) s.seed = j["seed"].get<std::uint64_t>();
        else if (j["seed"].is_number_integer() && j["seed"].get<std::int64_t>() >= 0) s.seed = j["seed"].get<std::uint64_t>();
        else r.Fail("seed", "must be a whole number >= 0");
    }
    if (j.contains("initDelay")) {
        // An explicit null empties the optional, which differs from leaving the key out: then the
        // built-in delay stays.
        if (j["initDelay"].is_null()) {
            s.initDelay.reset();
        } else {
            // Starts from the current delay, so a refused number puts the same value back. The
            // dereference relies on a new scenario having a delay set.
            double d = *s.initDelay;
            r.Number(j, "initDelay", "", d, 0, 3600);
            s.initDelay = d;
        }
    }
    if (j.contains("consentGeography")) {
        const Json& g = j["consentGeography"];
        const std::string v = g.is_string() ? g.get<std::string>() : "";
        if (v == "gdpr") s.gdprGeography = true;
        else if (v == "other") s.gdprGeography = false;
        else r.Fail("consentGeography", "must be \"gdpr\" or \"other\"");
    }
    if (j.contains("consentForm")) {
        const Json& c = j["consentForm"];
        if (!c.is_object()) {
            r.Fail("consentForm", "must be an object");
        } else {
            r.Number(c, "delay", "consentForm.", s.consentFormDelay, 0, 3600);
            if (c.contains("error") && !c["error"].is_null()) {
                if (c["error"].is_string()) s.consentFormError = c["error"].get<std::string>();
                else r.Fail("consentForm.error", "must be a string or null");
            }
        }
    }
    if (j.contains("screen")) {
        const Json& sc = j["screen"];
        // Number writes a double while density is a float, so the value goes through a local that
        // starts as the current density.
        double d = s.density;
        if (sc.is_object()) r.Number(sc, "density", "screen.", d, 0.5, 8);
        else r.Fail("screen", "must be an object");
        s.density = static_cast<float>(d);
    }
    // Must run before adUnits, because each unit starts as a copy of these defaults. With a
    // default fillRate of 0.5, a unit that sets just revenue also gets 0.5.
    if (j.contains("defaults")) r.Unit(j["defaults"], "defaults", s.defaults);
    if (j.contains("adUnits")) {
        const Json& units = j["adUnits"];
        if (!units.is_object()) {
            r.Fail("adUnits", "must be an object of ad unit id -> settings");
        } else {
            for (auto it = units.begin(); it != units.end(); ++it) {
                AdUnitBehaviour b = s.defaults;
                r.Unit(it.value(), "adUnits." + it.key(), b);
                // Stored even when the entry was refused; such a unit then behaves like the
                // defaults.
                s.adUnits[it.key()] = b;
            }
        }
    }
    return s;
}

// Does not fail towards the caller: an unreadable file is logged and gives the built-in scenario,
// and a file with bad fields gives whatever could be used, with one log line per problem.
AdScenario AdScenario::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Ad scenario '" + path + "' could not be read; using the built-in behaviour");
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> errors;
    AdScenario s = Parse(ss.str(), path, &errors);
    for (const auto& e : errors) Log::Error("Ad scenario " + e);
    return s;
}

}  // namespace engine::platform
