/*
 * Checks mesh building and the way renderers combine materials, property blocks and poses, by
 * reading results back from the objects rather than drawing them. The mesh tests look at bounds,
 * winding, index ranges and submesh layout. The renderer tests run inside an engine and follow a
 * colour from a material through Collect to the resolved value, or joint positions from Pose.
 * Several steps build on the state left by earlier calls in the same test, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

using namespace engine;

TEST(MeshTest, PrimitivesHaveTheSizeAskedFor) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::render::Mesh> mesh;
        Vec3 size;
    };
    const Case cases[] = {
        {"box", engine::render::Mesh::Box({2, 3, 4}), {2, 3, 4}},
        {"sphere", engine::render::Mesh::Sphere(0.5f), {1, 1, 1}},
        {"capsule", engine::render::Mesh::Capsule(0.5f, 3.f), {1, 3, 1}},
        {"cylinder", engine::render::Mesh::Cylinder(0.25f, 2.f), {0.5f, 2, 0.5f}},
        {"plane", engine::render::Mesh::Plane(10, 6), {10, 0, 6}},
    };
    for (auto& c : cases) {
        // Adds the shape's name to any failure in this pass of the loop.
        SCOPED_TRACE(c.name);
        Vec3 s = c.mesh->GetBounds().Size();
        EXPECT_NEAR(s.x, c.size.x, 1e-3f);
        EXPECT_NEAR(s.y, c.size.y, 1e-3f);
        EXPECT_NEAR(s.z, c.size.z, 1e-3f);
        // Every primitive is centred on the origin. For the capsule the height of 3 includes the
        // round caps, so it spans -1.5 to 1.5.
        EXPECT_NEAR(glm::length(c.mesh->GetBounds().center), 0.f, 1e-3f);
        ASSERT_EQ(c.mesh->indices.size() % 3, 0u);
        // An assertion rather than an expectation, as one bad index would otherwise flood the
        // output with failures.
        for (auto i : c.mesh->indices) ASSERT_LT(i, c.mesh->vertices.size());
        for (auto& v : c.mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
    }
}

TEST(MeshTest, BoxNormalsPointOutOfTheFaceTheyBelongTo) {
    auto m = engine::render::Mesh::Box();
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
        auto& a = m->vertices[m->indices[i]];
        auto& b = m->vertices[m->indices[i + 1]];
        auto& c = m->vertices[m->indices[i + 2]];
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise; it must agree with the stored normal.
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(n, a.normal), 0.f) << "triangle " << i / 3 << " winds the wrong way";
        // The box is centred on the origin, so a corner of the +x face has a positive x and its
        // outward normal gives a positive product.
        EXPECT_GT(glm::dot(a.position, a.normal), 0.f);
    }
}

TEST(MeshTest, CombineMakesOneSubMeshPerSlot) {
    auto part = engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box);
    auto m = engine::render::Mesh::Combine({{part, glm::translate(Mat4(1.f), Vec3(0, 0.5f, 0)), 0},
                            {part, glm::translate(Mat4(1.f), Vec3(0, 1.5f, 0)), 1},
                            {part, glm::translate(Mat4(1.f), Vec3(0, 2.5f, 0)), 0}});
    // The slots 0, 1, 0 give two submeshes: the first and third boxes merge into slot 0 even
    // though slot 1 was listed between them. With n indices per box the ranges are 0 to 2n and 2n
    // to 3n.
    ASSERT_EQ(m->SubMeshCount(), 2u);
    EXPECT_EQ(m->GetSubMesh(0).indexCount, 2 * part->indices.size());
    EXPECT_EQ(m->GetSubMesh(1).indexCount, part->indices.size());
    EXPECT_EQ(m->GetSubMesh(1).firstIndex, m->GetSubMesh(0).indexCount);
    // The unit box raised by 2.5 reaches up to 3, so the part transforms were applied to the
    // vertices.
    EXPECT_NEAR(m->GetBounds().Max().y, 3.f, 1e-4f);
    // Each part's indices must be shifted by the vertices placed before it, and still stay within
    // the combined list.
    for (auto i : m->indices) ASSERT_LT(i, m->vertices.size());
}

TEST(MeshTest, LevelTrianglesPointingOutsideTheVerticesAreDropped) {
    // Of the eight indices, 0, 2, 1 form a valid triangle; 0, 1, 7 names a vertex beyond the three
    // given, and the trailing 2, 1 is incomplete.
    auto m = engine::render::Mesh::FromTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1, 0, 1, 7, 2, 1});
    EXPECT_EQ(m->TriangleCount(), 1u);
    // All three points lie at y = 0, so the computed normal is vertical; the sign is left open.
    EXPECT_NEAR(std::abs(m->vertices[0].normal.y), 1.f, 1e-5f);
}

class RendererMaterialTest : public ::testing::Test {
protected:
    Engine eng;
};

TEST_F(RendererMaterialTest, SharedMaterialsChangeEveryoneOwnCopiesOnlyTheirRenderer) {
    auto shared = engine::render::Material::Create("Brick", Color(1, 0, 0));
    auto* a = GameObject::Create("A")->AddComponent<engine::render::MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<engine::render::MeshRenderer>();
    a->SetSharedMaterials({shared, shared});
    b->SetSharedMaterial(shared);

    // The first Materials() call replaces each shared slot with a copy of its own, which is what
    // keeps the green below off the shared material and off renderer b.
    auto own = a->Materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], shared);
    EXPECT_EQ(own[0]->Name(), "Brick (Instance)");
    EXPECT_EQ(a->Materials()[0], own[0]) << "a second call must not copy again";
    own[0]->SetMainColor(Color(0, 1, 0));
    EXPECT_EQ(shared->MainColor(), Color(1, 0, 0));
    EXPECT_EQ(b->SharedMaterial(), shared);

    // Writing the own copies back (as a colour helper does) keeps them owned.
    a->SetMaterials(own);
    EXPECT_EQ(a->Materials()[1], own[1]);
    // Assigning a shared material again makes the next Materials() copy it.
    a->SetSharedMaterial(shared);
    EXPECT_NE(a->Materials()[0], shared);
}

TEST_F(RendererMaterialTest, PropertyBlocksOverrideOneSlotWithoutCopying) {
    auto m = engine::render::Mesh::Combine({{engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box), Mat4(1.f), 0},
                            {engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box), glm::translate(Mat4(1.f), Vec3(0, 1, 0)), 1}});
    auto light = engine::render::Material::Create("Light", Color(1, 1, 1));
    auto dark = engine::render::Material::Create("Dark", Color(0.2f, 0.2f, 0.2f));
    auto* r = GameObject::Create("Brick")->AddComponent<engine::render::MeshRenderer>();
    r->mesh = m;
    r->SetSharedMaterials({light, dark});

    engine::render::MaterialPropertyBlock blk;
    blk.SetColor("_Color", Color(0, 0, 1));
    // The block is tied to slot 1, so slot 0 keeps resolving to its material's white.
    r->SetPropertyBlock(blk, 1);
    std::vector<render::DrawItem> items;
    r->Collect(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(ResolveColor(*items[0].material, items[0].block, "_Color"), Color(1, 1, 1));
    EXPECT_EQ(ResolveColor(*items[1].material, items[1].block, "_Color"), Color(0, 0, 1));
    // The override lives beside the material: neither its colour nor the renderer's slot may
    // change.
    EXPECT_EQ(dark->MainColor(), Color(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(r->SharedMaterials()[1], dark);

    // An empty block removes the override, so the collected item carries a null pointer rather
    // than a block with nothing in it.
    r->SetPropertyBlock(engine::render::MaterialPropertyBlock{}, 1);
    // Without this, items[1] could still be the entry from the first Collect.
    items.clear();
    r->Collect(items);
    EXPECT_EQ(items[1].block, nullptr);
}

TEST_F(RendererMaterialTest, NamedPropertiesFallBackWhenUnset) {
    auto tube = engine::render::Material::Create("Tube", Color(1, 1, 1, 0.3f), engine::render::ShaderKind::Fill);
    EXPECT_TRUE(tube->IsTransparent());
    EXPECT_FALSE(tube->HasFloat("_FillAmount"));
    // An unset property yields the caller's fallback, here 1; once set to 0.25 the same call
    // ignores the fallback.
    EXPECT_FLOAT_EQ(engine::render::ResolveFloat(*tube, nullptr, "_FillAmount", 1.f), 1.f);
    tube->SetFloat("_FillAmount", 0.25f);
    tube->SetColor("_WaterColor", Color(0, 0, 1));
    EXPECT_FLOAT_EQ(engine::render::ResolveFloat(*tube, nullptr, "_FillAmount", 1.f), 0.25f);
    EXPECT_EQ(tube->GetColor("_WaterColor"), Color(0, 0, 1));
    EXPECT_EQ(tube->GetColor("_Missing"), Color::White());
}

TEST_F(RendererMaterialTest, FigureRunsByItsSpeedAndShowsASuppliedPose) {
    auto* fig = GameObject::Create("Man")->AddComponent<engine::render::HumanoidFigure>();
    // Sets the speed, advances the figure by dt and returns left foot, right foot, left hand and
    // hip, in that order; the indices used below rely on it.
    auto pose = [&](float speed, float dt) {
        fig->moveSpeed = speed;
        fig->Pose(dt);
        return std::array<Vec3, 4>{fig->JointPosition(engine::render::HumanoidFigure::Joint::LeftFoot), fig->JointPosition(engine::render::HumanoidFigure::Joint::RightFoot),
                                   fig->JointPosition(engine::render::HumanoidFigure::Joint::LeftHand), fig->JointPosition(engine::render::HumanoidFigure::Joint::Hip)};
    };
    auto idle = pose(0, 0.1f);
    EXPECT_NEAR(idle[0].z, idle[1].z, 0.02f) << "standing feet side by side";
    auto run = pose(1, 0.1f);
    EXPECT_GT(std::abs(run[0].z - run[1].z), 0.3f) << "running feet apart";

    // A supplied pose replaces the built-in one and sees the figure's speed and clocks.
    engine::render::HumanoidFigure::PoseInput seen;
    // The lambda copies its input into seen, so the test can check afterwards what the figure
    // handed over.
    fig->pose = [&](const engine::render::HumanoidFigure::PoseInput& in) {
        seen = in;
        engine::render::HumanoidFigure::BodyPose p;
        p.hipHeight = 0.5f;
        p.armL = p.armR = {0, 150, 0};
        return p;
    };
    auto custom = pose(0.25f, 0.1f);
    EXPECT_FLOAT_EQ(seen.moveSpeed, 0.25f);
    // The clock adds up over all calls, built-in poses included: three steps of 0.1 make 0.3.
    EXPECT_NEAR(seen.clock, 0.3f, 1e-5f);
    EXPECT_NEAR(custom[3].y, 0.5f, 1e-5f);
    EXPECT_GT(custom[2].y, idle[2].y + 0.5f) << "arms up as supplied";
    fig->pose = nullptr;
    // A step of zero time is enough for the built-in pose to take over again.
    EXPECT_NEAR(pose(0, 0)[3].y, idle[3].y, 0.05f) << "back to the built-in pose";
    EXPECT_EQ(fig->parts.size(), 14u);
    for (auto& p : fig->parts) EXPECT_LE(p.slot, 1);
}
