// The scene of BM_PhysicsStep written straight against Bullet, as a hand-made
// game loop would drive it: the yardstick for what the physics wrapper costs.
// Same ground mesh, 150 brick triggers, 8 capsule runners each carrying a
// pick-up sphere trigger that follows it; each step sets the runners'
// velocities, steps, reads their poses back, moves the followers and walks the
// contact manifolds for touches.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Holds a complete Bullet world whose constructor places the ground, bricks, runners and pick-up
// spheres, and whose Step advances them all by 0.02 s. The world works on raw pointers to the
// shapes and objects kept here, so they must stay at fixed addresses while it steps. The benchmark
// builds one scene and keeps stepping it, so each round continues from the state the last one
// left.
struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Members are constructed in the order they are declared, so the four parts passed here must
    // stay above the world.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Bullet reads the ground straight from these two arrays and makes no copy. They must not grow
    // or be freed once the mesh has been set up.
    std::vector<float> groundVerts;
    std::vector<int> groundIdx;
    std::unique_ptr<btTriangleIndexVertexArray> groundMesh;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    btCollisionObject ground;

    // Bullet takes half extents, so this is a box of 0.6 x 0.3 x 0.4.
    btBoxShape brickShape{btVector3(0.3f, 0.15f, 0.2f)};
    std::vector<std::unique_ptr<btCollisionObject>> bricks;

    // The second number is the distance between the centres of the end caps: 1.0 + 2 * 0.4 gives a
    // total height of 1.8.
    btCapsuleShape manShape{0.4f, 1.0f};
    btSphereShape stackShape{2.f};
    std::vector<std::unique_ptr<btRigidBody>> men;
    std::vector<std::unique_ptr<btCollisionObject>> stacks;

    RawScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        const int n = 30;
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x) groundVerts.insert(groundVerts.end(), {-30.f + 2.f * x, 0.f, -30.f + 2.f * z});
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                int a = z * (n + 1) + x;
                groundIdx.insert(groundIdx.end(), {a, a + n + 1, a + n + 2, a, a + n + 2, a + 1});
            }
        btIndexedMesh im;
        im.m_numTriangles = static_cast<int>(groundIdx.size() / 3);
        im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(groundIdx.data());
        // Strides are in bytes from one triangle or vertex to the next, and both arrays are
        // tightly packed.
        im.m_triangleIndexStride = 3 * sizeof(int);
        im.m_numVertices = static_cast<int>(groundVerts.size() / 3);
        im.m_vertexBase = reinterpret_cast<const unsigned char*>(groundVerts.data());
        im.m_vertexStride = 3 * sizeof(float);
        groundMesh = std::make_unique<btTriangleIndexVertexArray>();
        groundMesh->addIndexedMesh(im, PHY_INTEGER);
        groundShape = std::make_unique<btBvhTriangleMeshShape>(groundMesh.get(), true);
        groundShape->setMargin(0.01f);
        ground.setCollisionShape(groundShape.get());
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground.setFriction(0.6f);
        // The XOR takes the static bit out of the mask, so static objects are never paired with
        // each other.
        world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

        // A Bullet box keeps its margin inside its extents, so this does not enlarge the brick.
        // The value is half the smallest half extent, 0.15.
        brickShape.setMargin(0.075f);
        for (int i = 0; i < 150; ++i) {
            auto b = std::make_unique<btCollisionObject>();
            b->setCollisionShape(&brickShape);
            // Without contact response the overlap is still found and gets a manifold, but nothing
            // is pushed. That is what makes the brick a trigger.
            b->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                             btVector3(-24.f + 4.f * (i % 13), 0.35f, -24.f + 4.f * (i / 13))));
            world.addCollisionObject(b.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            bricks.push_back(std::move(b));
        }
        for (int i = 0; i < 8; ++i) {
            btVector3 inertia;
            manShape.calculateLocalInertia(1.f, inertia);
            // With no motion state, the pose is set on the body and read back from it directly.
            btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &manShape, inertia);
            info.m_friction = 0.6f;
            info.m_angularDamping = 0.05f;
            auto rb = std::make_unique<btRigidBody>(info);
            // A Bullet capsule is centred on its origin, so 0.9, half its height, stands it on the
            // ground at y = 0.
            rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-10.f + 3.f * i, 0.9f, 0)));
            // A runner that fell asleep would drop out of the simulation and make the step
            // cheaper.
            rb->setActivationState(DISABLE_DEACTIVATION);
            // Only turning about y is allowed, so the runners cannot tip over.
            rb->setAngularFactor(btVector3(0, 1, 0));
            world.addRigidBody(rb.get());
            auto st = std::make_unique<btCollisionObject>();
            st->setCollisionShape(&stackShape);
            // Kinematic, because Step places the sphere by hand. Its group must not be the static
            // one, since the bricks' mask shuts that out and a pair needs both masks to agree.
            st->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            st->setActivationState(DISABLE_DEACTIVATION);
            st->setWorldTransform(rb->getWorldTransform());
            // The pick-up sphere must meet the static bricks (and so meets the ground too).
            world.addCollisionObject(st.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
            men.push_back(std::move(rb));
            stacks.push_back(std::move(st));
        }
    }

    // Steers, simulates, moves the spheres and then counts touching pairs. The spheres are moved
    // after the simulation, so the contacts found in a step belong to where the runners stood at
    // its start.
    [[gnu::noinline]] int Step(int step) {  // one symbol to count instructions in
        for (std::size_t i = 0; i < men.size(); ++i) {
            float a = 0.02f * static_cast<float>(step) + static_cast<float>(i);
            btVector3 v = men[i]->getLinearVelocity();
            men[i]->setLinearVelocity(btVector3(5.f * std::cos(a), v.y(), 5.f * std::sin(a)));
        }
        // Zero substeps makes Bullet advance once by exactly the time given, with no accumulator
        // and no interpolation.
        world.stepSimulation(0.02f, 0, 0.02f);
        for (std::size_t i = 0; i < men.size(); ++i) stacks[i]->setWorldTransform(men[i]->getWorldTransform());
        int touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() <= 0.005f) {
                    ++touching;
                    // One close point is enough: a pair with four of them adds 1.
                    break;
                }
        }
        return touching;
    }
};

void BM_PhysicsStepRawBullet(benchmark::State& state) {
    RawScene scene;
    int step = 0;
    // These use up steps 0 to 4, so the timed rounds begin with the first runner at 0.1 radians.
    for (int i = 0; i < 5; ++i) scene.Step(step++);  // settle, as the wrapped scene does
    for (auto _ : state) benchmark::DoNotOptimize(scene.Step(step++));
}
BENCHMARK(BM_PhysicsStepRawBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
