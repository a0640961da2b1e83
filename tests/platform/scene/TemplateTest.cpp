/*
 * Checks the way from template JSON to live objects. Text comes from a fixture through Load or
 * from a string through Parse, and the result is either an Error or a template that Instantiate
 * and InstantiateAll turn into copies. A structural mistake fails the whole load, while a bad
 * value or a reference to no object is logged and left out. The object counts are absolute numbers
 * read from SceneRuntime, so they rely on nothing being left over from an earlier test.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/Log.h"
#include "platform/scene/Template.h"

using namespace shark;
using namespace shark::test;

namespace {

class Templates : public testing::Test {
protected:
    void SetUp() override {
        // Types must be registered before a template naming them is parsed, because an unknown
        // type name is a load error.
        UseFixtures();
        SceneRuntime::Install();
    }
};

// Measures the distance between the two points, so the tolerance covers all three axes together
// rather than each one.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what;
}

}  // namespace

// Makes one copy with the template's own pose and one placed under a parent, then runs the same
// field checks on both, so a value or reference shared between copies would show.
TEST_F(Templates, CopiesCarryEveryFieldKindAndReferencesInsideTheCopy) {
    auto t = Template::Load("Prefab/Hunter");
    ASSERT_TRUE(t) << t.Error;
    EXPECT_EQ(SceneRuntime::ObjectCount(), 0u) << "loading creates nothing";

    GameObject* a = Instantiate(*t.Value);
    auto* holder = GameObject::Create("Holder");
    // The parent stands at x = 100 so that world and local placement differ: b has to end at x =
    // 10, where a position taken as local would give 110.
    holder->GetTransform().SetPosition({100, 0, 0});
    GameObject* b = Instantiate(*t.Value, {10, 0, 0}, glm::quat(1, 0, 0, 0), &holder->GetTransform());
    ASSERT_TRUE(a && b);

    // The template's own pose.
    EXPECT_EQ(a->Name(), "Hunter");
    EXPECT_EQ(a->Tag(), "Enemy");
    EXPECT_EQ(a->Layer(), 3);
    ExpectNear(a->GetTransform().Position(), {1, 2, 3}, "position");
    // A yaw of 90 degrees turns the forward axis from +z to +x.
    ExpectNear(a->GetTransform().Forward(), {1, 0, 0}, "euler yaw 90");
    ExpectNear(a->GetTransform().LocalScale(), glm::vec3(2), "uniform scale");
    // The placed copy.
    EXPECT_EQ(b->Parent(), holder);
    ExpectNear(b->GetTransform().Position(), {10, 0, 0}, "placed in world space");
    // The identity rotation passed in replaces the template's yaw, so forward is +z again.
    ExpectNear(b->GetTransform().Forward(), {0, 0, 1}, "placed rotation");

    for (GameObject* copy : {a, b}) {
        const std::string what = copy == a ? "copy a" : "copy b";
        auto* m = copy->GetComponent<Mover>();
        ASSERT_NE(m, nullptr) << what;
        GameObject* body = copy->GetChild(0);
        GameObject* mouth = body->GetChild(0);
        EXPECT_TRUE(m->Flag);
        EXPECT_EQ(m->Count, -7);
        EXPECT_FLOAT_EQ(m->Speed, 4.5f);
        EXPECT_EQ(m->Title, "hunter");
        ExpectNear(m->Offset, {1, 0, -1}, what);
        // Colour channels are bytes divided by 255, here about 0.502 and 0.251, which is why the
        // tolerance can be so tight.
        EXPECT_NEAR(m->Colour.g, 128.0f / 255.0f, 1e-6f);
        EXPECT_NEAR(m->Colour.a, 64.0f / 255.0f, 1e-6f);
        ExpectNear(m->Turn * glm::vec3(0, 0, 1), {1, 0, 0}, what + " quaternion field");
        EXPECT_EQ(m->Steps, (std::vector<float>{0.5f, 1.0f, 2.0f}));
        ASSERT_EQ(m->Waypoints.size(), 2u);
        ExpectNear(m->Waypoints[1], {1, 1, 1}, what);
        // References are compared with the addresses of this copy's own objects. The two Movers
        // name each other as Partner, so neither link can be completed until both components
        // exist.
        EXPECT_EQ(m->Self.Get(), copy) << what;
        EXPECT_EQ(m->Target.Get(), &mouth->GetTransform()) << what;
        EXPECT_EQ(m->Partner.Get(), body->GetComponent<Mover>()) << what;
        EXPECT_EQ(body->GetComponent<Mover>()->Partner.Get(), m) << what;
        ASSERT_EQ(m->Points.size(), 3u);
        EXPECT_EQ(m->Points[0].Get(), &body->GetTransform());
        // An empty entry keeps its place in the list: the size is 3 although the last reference
        // points to nothing.
        EXPECT_FALSE(m->Points[2]);
        // SpeedAtAwake starts at -1, so 4.5 shows both that Awake ran and that the field was
        // already filled.
        EXPECT_FLOAT_EQ(m->SpeedAtAwake, 4.5f) << "fields are in place before Awake";
        EXPECT_TRUE(m->TargetSetAtAwake) << "references are in place before Awake";
        EXPECT_FALSE(copy->GetComponent<Marker>()->Enabled());
        // The mouth is inactive in itself, yet it is still created, found as a child and usable as
        // a reference target.
        EXPECT_FALSE(mouth->ActiveSelf());
    }
    EXPECT_NE(a->GetComponent<Mover>()->Target.Get(), b->GetComponent<Mover>()->Target.Get());

    Object::Destroy(a);
    // A frame runs before the checks so that the destruction of a has taken effect.
    RunFrames(1);
    EXPECT_TRUE(b->GetComponent<Mover>()->Partner) << "other copies are untouched";
    // Four remain: the holder, and b with its body and mouth.
    EXPECT_EQ(SceneRuntime::ObjectCount(), 4u);
}

TEST_F(Templates, LoadErrorsNameTheFileAndTheJsonPathAndCreateNothing) {
    struct Case {
        const char* Text;
        const char* Where;
        const char* What;
    };
    // Where is the JSON path the message must point to, down to the offending key or list index.
    // The last text is 13 bytes long, so the parser stops at byte 14, one past its end.
    const std::vector<Case> cases = {
        {R"({"colour": 1})", "/colour", "unknown key"},
        {R"({"rotation": [0, 0, 0, 1], "euler": [0, 90, 0]})", "/rotation", "not both"},
        {R"({"components": [{"type": "Nope"}]})", "/components/0/type", "unknown component type \"Nope\""},
        {R"({"components": [{"Speed": 1}]})", "/components/0/type", "needs a \"type\""},
        {R"({"components": [{"type": "Mover", "Sped": 1}]})", "/components/0/Sped",
         "unknown field \"Sped\" of Mover"},
        {R"({"objects": [{"name": "A"}], "extra": 1})", "/extra", "unknown key"},
        {R"([1, 2])", "/", "expected an object"},
        {R"({"name": "A",)", "malformed JSON at byte 14", "parse error"},
    };
    for (const Case& c : cases) {
        auto result = Template::Parse(c.Text, "Prefab/Bad.json");
        EXPECT_FALSE(result) << c.Text;
        // A match at position 0 means that the message starts with the file name.
        EXPECT_EQ(result.Error.rfind("Prefab/Bad.json: ", 0), 0u) << result.Error;
        // The colon after the path makes sure the reported path ends there and does not go on to a
        // deeper element.
        EXPECT_NE(result.Error.find(std::string(c.Where) + ":"), std::string::npos) << result.Error;
        EXPECT_NE(result.Error.find(c.What), std::string::npos) << result.Error;
    }
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 0u);
}

// One bad value must not take the whole file down either: the field keeps its default, the log names
// the file, the path and the object, and everything else loads.
TEST_F(Templates, ABadValueIsLoggedWithItsObjectAndSkippedAndTheRestLoads) {
    struct Case {
        const char* Object;  // the JSON of object "Kid" (its name comes last, as a file may have it)
        const char* Line;    // the log line after "Prefab/Odd.json: /children/0"
    };
    // An element of the wrong type is reported at its own index, as in /scale/1 or /Waypoints/1/1,
    // while a list of the wrong length is reported at the list. Some entries hold only the start
    // of the expected line, as Count also matches part of one.
    const Case cases[] = {
        {R"("position": [1, 2])",
         "/position: expected a list of 3 numbers, got a list of 2 (object \"Kid\"); the field is skipped"},
        {R"("tag": 5)", "/tag: expected a string, got an integer (object \"Kid\"); the field is skipped"},
        {R"("active": "yes")",
         "/active: expected true or false, got a string (object \"Kid\"); the field is skipped"},
        {R"("layer": 1.5)",
         "/layer: expected an integer, got a number (object \"Kid\"); the field is skipped"},
        {R"("rotation": [0, 0, 0, 0])",
         "/rotation: a rotation needs a non-zero quaternion (object \"Kid\"); the field is skipped"},
        {R"("scale": [1, "x", 1])", "/scale/1: expected a number"},
        {R"("components": [{"type": "Mover", "Speed": "fast", "Count": 4}])",
         "/components/0/Speed: expected a number, got a string (Mover on object \"Kid\"); the field is "
         "skipped"},
        {R"("components": [{"type": "Mover", "Waypoints": [[0, 0, 0], [1, "x", 1]], "Count": 4}])",
         "/components/0/Waypoints/1/1: expected a number"},
        {R"("components": [{"type": "Mover", "Partner": 5, "Count": 4}])", "/components/0/Partner: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Object);
        LogCapture log;
        // The bad value stands before Kid's name, yet the message must already say "Kid". Sister
        // comes after it to show that loading goes on past the bad value, and Top has a position
        // of its own to show that the parent is unaffected.
        const std::string text = std::string(R"({"name": "Top", "position": [7, 8, 9], "children": [{)") +
                                 c.Object + R"(, "name": "Kid"}, {"name": "Sister"}]})";
        auto t = Template::Parse(text, "Prefab/Odd.json");
        ASSERT_TRUE(t) << t.Error;
        EXPECT_EQ(log.Count(std::string("[platform] template: Prefab/Odd.json: /children/0") + c.Line), 1)
            << (log.Lines().empty() ? "" : log.Lines().front());
        // Exactly one line in total, so skipping the value causes no follow-up messages.
        EXPECT_EQ(log.Lines().size(), 1u);
        GameObject* copy = Instantiate(*t.Value);
        ASSERT_NE(copy, nullptr);
        ExpectNear(copy->GetTransform().Position(), {7, 8, 9}, "the parent's own position");
        ASSERT_EQ(copy->GetTransform().ChildCount(), 2u);
        GameObject* kid = copy->GetChild(0);
        EXPECT_EQ(kid->Name(), "Kid");
        EXPECT_EQ(copy->GetChild(1)->Name(), "Sister");
        // Kid's local position stays zero, which puts it at its parent's place. Had the short list
        // [1, 2] been applied in part, the result would be off by those numbers.
        ExpectNear(kid->GetTransform().Position(), {7, 8, 9}, "the default position under its parent");
        ExpectNear(kid->GetTransform().LocalScale(), glm::vec3(1), "the default scale");
        // Only the component cases give Kid a Mover; for the others the pointer is null and there
        // is no field to check.
        if (auto* m = kid->GetComponent<Mover>()) {
            EXPECT_EQ(m->Count, 4) << "the component's other fields";
        }
        // Each case removes its copy, so objects do not pile up over the loop.
        Object::Destroy(copy);
        RunFrames(1);
    }
}

// One renamed or removed object must not take the whole file down: its references stay empty, each is
// logged once when the file loads, and everything else is there.
TEST_F(Templates, AReferenceNamingNoObjectIsLoggedAndLeftEmptyAndTheRestLoads) {
    {
        // The inner block ends this capture before the next one starts, so each counts the lines
        // of its own file only.
        LogCapture log;
        auto t = Template::Parse(
            R"({"children": [{"name": "Kid", "components": [{"type": "Mover", "Target": "Nowhere", "Speed": 2}]}]})",
            "Prefab/Lost.json");
        ASSERT_TRUE(t) << t.Error;
        EXPECT_EQ(
            log.Count("[platform] template: Prefab/Lost.json: /children/0/components/0/Target: no object "
                      "at reference path \"Nowhere\" (Mover on \"Kid\")"),
            1);
        GameObject* copy = Instantiate(*t.Value);
        ASSERT_NE(copy, nullptr);
        auto* m = copy->GetChild(0)->GetComponent<Mover>();
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->Target);
        EXPECT_FLOAT_EQ(m->Speed, 2.0f);
    }

    LogCapture log;
    auto t = Template::Load("Scenes/LostObject");
    ASSERT_TRUE(t) << t.Error;
    const std::string where = "Scenes/LostObject.json: /objects/0/components/0/";
    EXPECT_EQ(log.Count(where + "Target: no object at reference path \"Level/Gone\""), 1);
    EXPECT_EQ(log.Count(where + "Points/1: no object at reference path \"Nowhere\""), 1);
    // Target and Points/1 account for both lines. Points[2] is empty as well but adds none, so an
    // entry left empty is not treated as a broken path.
    EXPECT_EQ(log.Lines().size(), 2u);
    // Two rounds from one template show that each copy gets the same result and that the log does
    // not grow with the copies.
    for (int run = 0; run < 2; ++run) {
        const auto roots = InstantiateAll(*t.Value);
        ASSERT_EQ(roots.size(), 2u);
        auto* m = roots[0]->GetComponent<Mover>();
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->Target);
        EXPECT_FLOAT_EQ(m->Speed, 3.0f);
        EXPECT_EQ(m->Self.Get(), roots[0]);
        ASSERT_EQ(m->Points.size(), 3u);
        // This reference leads from the first root into the second one's child, so references have
        // to be resolved across all roots of a scene.
        EXPECT_EQ(m->Points[0].Get(), &roots[1]->GetChild(0)->GetTransform());
        EXPECT_FALSE(m->Points[1]);
        EXPECT_FALSE(m->Points[2]);
    }
    EXPECT_EQ(log.Lines().size(), 2u) << "logged when the file loads, not for every copy";
}

TEST_F(Templates, FileErrorsAreLoggedOnce) {
    struct Case {
        const char* Path;
        const char* Error;
    };
    // A path that climbs out of the resource root gets the same answer as a missing file.
    const std::vector<Case> cases = {
        {"Prefab/BadField", "Prefab/BadField.json: /children/0/components/0/Sped: unknown field"},
        {"Prefab/Broken", "Prefab/Broken.json: malformed JSON"},
        {"Prefab/Missing", "Prefab/Missing.json: no such file"},
        {"../escape", "../escape.json: no such file"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto result = Template::Load(c.Path);
        EXPECT_FALSE(result);
        EXPECT_NE(result.Error.find(c.Error), std::string::npos) << result.Error;
        // The error is both returned and logged, and the log must hold it once however many steps
        // it passed through.
        EXPECT_EQ(log.Count(c.Error), 1) << c.Path;
    }
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 0u);
}

TEST_F(Templates, ASceneFileIsNoSingleTemplate) {
    auto t = Template::Load("Scenes/One");
    ASSERT_TRUE(t) << t.Error;
    EXPECT_EQ(t.Value->Roots().size(), 2u);
    LogCapture log;
    // Instantiate returns a single object, so with two roots it creates none, returns null and
    // logs the number; InstantiateAll is the call for scenes.
    EXPECT_EQ(Instantiate(*t.Value), nullptr);
    EXPECT_TRUE(log.Contains("2 root objects"));
    EXPECT_EQ(InstantiateAll(*t.Value).size(), 2u);
}

TEST_F(Templates, ComponentsByRegisteredName) {
    auto* o = GameObject::Create("A");
    Component* c = o->AddComponent("Mover");
    // Adding by name returns the base type, so the cast proves that the registered class was
    // really made.
    ASSERT_NE(dynamic_cast<Mover*>(c), nullptr);
    EXPECT_EQ(c->TypeName(), "Mover");
    EXPECT_EQ(o->AddComponent("Nope"), nullptr);
    EXPECT_EQ(o->GetTransform().TypeName(), "");
}

TEST_F(Templates, RegisteringATypeAgainKeepsWhatLoadedTemplatesUse) {
    auto t = Template::Parse(R"({"name": "A", "components": [{"type": "Mover"}]})", "Prefab/A.json");
    ASSERT_TRUE(t) << t.Error;
    // The template was parsed against the earlier registration and must still work after this one.
    // SetUp registers the same types before every test, so repeated registration is the normal
    // case.
    EXPECT_TRUE(ComponentRegistry::Register<Mover>("Mover"));
    GameObject* copy = Instantiate(*t.Value);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<Mover>(), nullptr);
}
