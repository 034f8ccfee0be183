#include "engine/scene/skeleton_data.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/base/json_depth.h"

namespace engine {
namespace {

using Json = nlohmann::json;

float num(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string str(const Json& j, const char* key, const std::string& fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// "RRGGBBAA" (or "RRGGBB") as the files write slot colours.
Color4F parseColor(const std::string& hex) {
    Color4F c;
    auto channel = [&](size_t i) {
        if (hex.size() < i + 2) return 1.f;
        char* end = nullptr;
        std::string part = hex.substr(i, 2);
        long v = std::strtol(part.c_str(), &end, 16);
        return end && *end == 0 ? static_cast<float>(v) / 255.f : 1.f;
    };
    c.r = channel(0);
    c.g = channel(2);
    c.b = channel(4);
    c.a = channel(6);
    return c;
}

SkeletonCurve parseCurve(const Json& key) {
    SkeletonCurve c;
    auto it = key.find("curve");
    if (it == key.end()) return c;
    if (it->is_string() && it->get<std::string>() == "stepped") {
        c.kind = SkeletonCurve::Kind::Stepped;
    } else if (it->is_array() && it->size() == 4 &&
               std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
        c.kind = SkeletonCurve::Kind::Bezier;
        c.cx1 = (*it)[0].get<float>();
        c.cy1 = (*it)[1].get<float>();
        c.cx2 = (*it)[2].get<float>();
        c.cy2 = (*it)[3].get<float>();
    } else if (it->is_number()) {
        c.kind = SkeletonCurve::Kind::Bezier;
        c.cx1 = it->get<float>();
        c.cy1 = num(key, "c2", 0);
        c.cx2 = num(key, "c3", 1);
        c.cy2 = num(key, "c4", 1);
    }
    return c;
}

// The latest "time" anywhere under an animation: its length, whatever timelines it holds.
float latestTime(const Json& j) {
    float latest = 0;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "time" && it->is_number())
                latest = std::max(latest, it->get<float>());
            else
                latest = std::max(latest, latestTime(*it));
        }
    } else if (j.is_array()) {
        for (const Json& v : j)
            latest = std::max(latest, latestTime(v));
    }
    return latest;
}

void sortKeys(std::vector<SkeletonBoneKey>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const auto& l, const auto& r) { return l.time < r.time; });
}

}  // namespace

float SkeletonCurve::apply(float p) const {
    p = std::clamp(p, 0.f, 1.f);
    switch (kind) {
        case Kind::Linear:
            return p;
        case Kind::Stepped:
            return 0;
        case Kind::Bezier:
            break;
    }
    // Find s with x(s) = p by bisection (x is monotonic for control x in 0..1), then return y(s).
    float x1 = std::clamp(cx1, 0.f, 1.f), x2 = std::clamp(cx2, 0.f, 1.f);
    auto bez = [](float s, float c1, float c2) {
        float u = 1 - s;
        return 3 * u * u * s * c1 + 3 * u * s * s * c2 + s * s * s;
    };
    float lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        float mid = (lo + hi) / 2;
        if (bez(mid, x1, x2) < p)
            lo = mid;
        else
            hi = mid;
    }
    return bez((lo + hi) / 2, cy1, cy2);
}

std::unique_ptr<SkeletonData> SkeletonData::fromJson(const std::string& text, float scale,
                                                     std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<SkeletonData>();
    };
    // A real skeleton nests a handful of levels (animations, timelines, keys, curves).
    constexpr int kMaxDepth = 64;
    if (jsonDepth(text, kMaxDepth) > kMaxDepth) return fail("nested deeper than 64 levels");
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("not valid JSON");
    auto bonesIt = root.find("bones");
    if (bonesIt == root.end() || !bonesIt->is_array() || bonesIt->empty()) return fail("no \"bones\" list");

    auto data = std::make_unique<SkeletonData>();
    if (auto h = root.find("skeleton"); h != root.end() && h->is_object()) {
        data->width = num(*h, "width", 0) * scale;
        data->height = num(*h, "height", 0) * scale;
    }

    for (const Json& b : *bonesIt) {
        if (!b.is_object()) return fail("a bone is not an object");
        SkeletonBoneData bone;
        bone.name = str(b, "name");
        if (bone.name.empty()) return fail("a bone has no name");
        std::string parent = str(b, "parent");
        if (!parent.empty()) {
            bone.parent = data->findBone(parent);
            if (bone.parent < 0) return fail("bone " + bone.name + " names an unknown parent " + parent);
        }
        bone.x = num(b, "x", 0) * scale;
        bone.y = num(b, "y", 0) * scale;
        bone.rotation = num(b, "rotation", 0);
        bone.scaleX = num(b, "scaleX", 1);
        bone.scaleY = num(b, "scaleY", 1);
        bone.length = num(b, "length", 0) * scale;
        data->bones.push_back(bone);
    }

    if (auto s = root.find("slots"); s != root.end() && s->is_array()) {
        for (const Json& j : *s) {
            if (!j.is_object()) return fail("a slot is not an object");
            SkeletonSlotData slot;
            slot.name = str(j, "name");
            slot.bone = data->findBone(str(j, "bone"));
            if (slot.bone < 0) return fail("slot " + slot.name + " names an unknown bone");
            slot.attachment = str(j, "attachment");
            if (auto c = j.find("color"); c != j.end() && c->is_string())
                slot.color = parseColor(c->get<std::string>());
            data->slots.push_back(slot);
        }
    }

    // Skins: {"default": {slot: {name: {...}}}} or [{"name": "default", "attachments": {...}}]. The
    // skin named "default" is used, else the first one.
    const Json* skinAttachments = nullptr;
    if (auto s = root.find("skins"); s != root.end()) {
        if (s->is_object() && !s->empty()) {
            auto d = s->find("default");
            skinAttachments = d != s->end() ? &*d : &*s->begin();
        } else if (s->is_array()) {
            for (const Json& skin : *s) {
                if (!skin.is_object()) continue;
                auto a = skin.find("attachments");
                if (a == skin.end()) continue;
                if (!skinAttachments || str(skin, "name") == "default") skinAttachments = &*a;
                if (str(skin, "name") == "default") break;
            }
        }
    }
    if (skinAttachments && skinAttachments->is_object()) {
        for (auto slotIt = skinAttachments->begin(); slotIt != skinAttachments->end(); ++slotIt) {
            int slot = data->findSlot(slotIt.key());
            if (slot < 0 || !slotIt->is_object()) continue;
            for (auto a = slotIt->begin(); a != slotIt->end(); ++a) {
                if (!a->is_object()) continue;
                if (str(*a, "type", "region") != "region") {
                    ++data->skippedAttachments;
                    continue;
                }
                SkeletonRegionAttachment att;
                att.name = a.key();
                att.region = str(*a, "path", str(*a, "name", att.name));
                att.x = num(*a, "x", 0) * scale;
                att.y = num(*a, "y", 0) * scale;
                att.rotation = num(*a, "rotation", 0);
                att.scaleX = num(*a, "scaleX", 1);
                att.scaleY = num(*a, "scaleY", 1);
                att.width = num(*a, "width", 0) * scale;
                att.height = num(*a, "height", 0) * scale;
                data->skin[{slot, att.name}] = att;
            }
        }
    }

    if (auto anims = root.find("animations"); anims != root.end() && anims->is_object()) {
        for (auto a = anims->begin(); a != anims->end(); ++a) {
            if (!a->is_object()) continue;
            SkeletonAnimation anim;
            anim.name = a.key();
            anim.duration = latestTime(*a);
            if (auto bones = a->find("bones"); bones != a->end() && bones->is_object()) {
                for (auto b = bones->begin(); b != bones->end(); ++b) {
                    int bone = data->findBone(b.key());
                    if (bone < 0 || !b->is_object()) continue;
                    for (auto t = b->begin(); t != b->end(); ++t) {
                        SkeletonBoneTimeline tl;
                        tl.bone = bone;
                        float fallback = 0, unit = scale;
                        if (t.key() == "rotate") {
                            tl.kind = SkeletonBoneTimeline::Kind::Rotate;
                            unit = 1;
                        } else if (t.key() == "translate") {
                            tl.kind = SkeletonBoneTimeline::Kind::Translate;
                        } else if (t.key() == "scale") {
                            tl.kind = SkeletonBoneTimeline::Kind::Scale;
                            fallback = 1;
                            unit = 1;
                        } else {
                            continue;  // shear and other kinds are not played
                        }
                        if (!t->is_array()) continue;
                        for (const Json& k : *t) {
                            if (!k.is_object()) continue;
                            SkeletonBoneKey key;
                            key.time = num(k, "time", 0);
                            if (tl.kind == SkeletonBoneTimeline::Kind::Rotate) {
                                key.a = num(k, "angle", num(k, "value", 0));
                            } else {
                                key.a = num(k, "x", fallback) * unit;
                                key.b = num(k, "y", fallback) * unit;
                            }
                            key.curve = parseCurve(k);
                            tl.keys.push_back(key);
                        }
                        sortKeys(tl.keys);
                        if (!tl.keys.empty()) anim.bones.push_back(std::move(tl));
                    }
                }
            }
            if (auto slots = a->find("slots"); slots != a->end() && slots->is_object()) {
                for (auto s = slots->begin(); s != slots->end(); ++s) {
                    int slot = data->findSlot(s.key());
                    if (slot < 0 || !s->is_object()) continue;
                    auto att = s->find("attachment");
                    if (att == s->end() || !att->is_array()) continue;
                    SkeletonAttachmentTimeline tl;
                    tl.slot = slot;
                    for (const Json& k : *att) {
                        if (!k.is_object()) continue;
                        tl.keys.push_back({num(k, "time", 0), str(k, "name")});
                    }
                    std::stable_sort(tl.keys.begin(), tl.keys.end(),
                                     [](const auto& l, const auto& r) { return l.time < r.time; });
                    if (!tl.keys.empty()) anim.attachments.push_back(std::move(tl));
                }
            }
            data->animations.push_back(std::move(anim));
        }
    }
    return data;
}

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const SkeletonRegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name) const {
    auto it = skin.find({slot, name});
    return it == skin.end() ? nullptr : &it->second;
}

}  // namespace engine
