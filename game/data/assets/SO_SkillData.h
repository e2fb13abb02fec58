/*
 * Holds a skill as plain data filled by Read, with damage stored per hit event.
 */
#pragma once
// A skill description (animation, hit events with damage, name and icon).
#include <string>
#include <vector>

#include "data/assets/DataAsset.h"

namespace OrvanGames {

struct AnimEventData {
    std::string hitAnim;
    float skillDamage = 0;
};

class SO_SkillData : public DataAsset {
public:
    static constexpr const char* TypeName = "SO_SkillData";

    // Summed anew on each call: hits of 10 and 15 give 25, and a skill without events gives 0.
    float TotalSkillDamage() const {
        float total = 0;
        for (const auto& e : animEventDatas) total += e.skillDamage;
        return total;
    }

    void Read(const AssetReader& reader) override;

    std::string animClip;
    std::vector<AnimEventData> animEventDatas;
    std::string skillName;
    std::string skillIcon;
};

}  // namespace OrvanGames
