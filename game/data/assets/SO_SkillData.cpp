/*
 * Reads a skill's clip, hit events, name and icon into the asset.
 */
#include "data/assets/SO_SkillData.h"

#include "data/assets/AssetReader.h"

namespace OrvanGames {

void SO_SkillData::Read(const AssetReader& r) {
    animClip = r.Path("animClip", false);
    // Events are appended below, so clearing first keeps a repeated Read from doubling them.
    animEventDatas.clear();
    for (const auto& e : r.Children("animEventDatas", false)) {
        AnimEventData d;
        d.hitAnim = e.Path("hitAnim", false);
        e.Optional("skillDamage", d.skillDamage);
        animEventDatas.push_back(std::move(d));
    }
    r.Optional("skillName", skillName);
    skillIcon = r.Path("skillIcon", false);
}

}  // namespace OrvanGames
