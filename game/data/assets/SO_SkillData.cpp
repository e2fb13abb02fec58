#include "game/data/assets/SO_SkillData.h"

#include "game/data/assets/AssetReader.h"

namespace OrvanGames {

void SO_SkillData::Read(const AssetReader& r) {
    animClip = r.Path("animClip", false);
    animEventDatas.clear();
    for (const auto& e : r.Children("animEventDatas", false))
        animEventDatas.push_back({e.Path("hitAnim", false), e.Float("skillDamage", 0.f)});
    skillName = r.String("skillName", std::string());
    skillIcon = r.Path("skillIcon", false);
}

}  // namespace OrvanGames
