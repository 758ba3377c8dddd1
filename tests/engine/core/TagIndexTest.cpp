// Tag lookups after the changes that could leave a kept index stale: each case builds a
// few objects named a, b, c..., changes them and names what the lookups must see.
#include <functional>

#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

using Objects = std::vector<Ref<GameObject>>;

// Objects named "a", "b", ... tagged "Piece" where `tagged` says so, all at the root.
Objects Make(const std::string& tagged) {
    Objects made;
    for (std::size_t i = 0; i < tagged.size(); ++i) {
        // Position gives the letter, so index 0 is "a" and creation order equals alphabetical
        // order. Patterns must stay within 26 characters to keep the names letters.
        Ref<GameObject> object = GameObject::Create(std::string(1, static_cast<char>('a' + i)));
        if (tagged[i] == 'P') {
            object->tag = "Piece";
        }
        made.push_back(object);
    }
    return made;
}

// Joins names without a separator, which stays readable because the names in the case table are
// single letters.
std::string Names(const std::vector<Ref<GameObject>>& objects) {
    std::string names;
    for (const auto& object : objects) {
        names += object->name;
    }
    return names;
}

// One row of the table: the starting tags, the change to make and the names the lookups must give
// afterwards.
struct Case {
    const char* what;
    const char* tagged;  // 'P' for a "Piece", '-' for an untagged object
    // Receives the objects in creation order, so o[0] is "a", and may alter them freely since each
    // row builds its own.
    std::function<void(Objects&)> change;
    const char* found;        // names of FindGameObjectsWithTag("Piece"), in order
    bool frameAfter = false;  // one frame between the change and the lookups
};

using TagIndexTest = CoreTest;

}  // namespace

TEST_F(TagIndexTest, LookupsFollowEveryChange) {
    const Case cases[] = {
        {"retag away", "PPP", [](Objects& o) { o[1]->tag = "Other"; }, "ac"},
        {"retag back keeps creation order", "PPP",
         [](Objects& o) {
             // The object leaves the tag and returns to it; it must take its old place, not the
             // end of the list.
             o[0]->tag = "Other";
             o[0]->tag = "Piece";
         },
         "abc"},
        {"a late tag lands in creation order", "P-P",
         [](Objects& o) { o[1]->tag = std::string("Piece"); }, "abc"},
        {"copied tag is the text only", "P--",
         [](Objects& o) {
             // "c" takes the text from "a", which is then retagged. If the two shared a tag
             // instead of its text, "c" would change along with it.
             o[2]->tag = o[0]->tag;
             o[0]->tag = "Untagged";
         },
         "c"},
        {"inactive self", "PPP", [](Objects& o) { o[0]->SetActive(false); }, "bc"},
        {"inactive parent hides its children", "-PPP",
         [](Objects& o) {
             // Builds the chain a, b, c, so hiding "a" must reach a grandchild too; "d" stays at
             // the root and is the only one left.
             o[1]->transform()->SetParent(o[0]->transform());
             o[2]->transform()->SetParent(o[1]->transform());
             o[0]->SetActive(false);
         },
         "d"},
        {"parent active again", "-PP",
         [](Objects& o) {
             o[1]->transform()->SetParent(o[0]->transform());
             o[2]->transform()->SetParent(o[0]->transform());
             // "c" is switched off by itself, so activating the parent again brings back "b"
             // alone.
             o[2]->SetActive(false);
             o[0]->SetActive(false);
             o[0]->SetActive(true);
         },
         "b"},
        {"moved under an inactive parent", "-PP",
         [](Objects& o) {
             o[0]->SetActive(false);
             // "c" is never deactivated itself; it drops out only because its new parent is
             // inactive.
             o[2]->transform()->SetParent(o[0]->transform());
         },
         "b"},
        {"retagged while hidden", "-P-",
         [](Objects& o) {
             o[1]->transform()->SetParent(o[0]->transform());
             o[2]->transform()->SetParent(o[0]->transform());
             o[0]->SetActive(false);
             // Both tags change while no lookup would show the objects, so the changes must be
             // remembered until the parent is active again.
             o[1]->tag = "Other";
             o[2]->tag = "Piece";
             o[0]->SetActive(true);
         },
         "c"},
        {"destroyed now", "PPP", [](Objects& o) { Object::DestroyImmediate(o[1]); }, "ac"},
        {"destroyed at the end of the frame", "PPP", [](Objects& o) { Object::Destroy(o[0]); },
         "bc", true},
        {"destroyed with its parent", "-PP",
         [](Objects& o) {
             // "b" is destroyed only through its parent, and must still leave the index.
             o[1]->transform()->SetParent(o[0]->transform());
             Object::DestroyImmediate(o[0]);
         },
         "c"},
        {"clone carries the tag", "P-",
         [](Objects& o) {
             o[1]->transform()->SetParent(o[0]->transform());
             o[1]->tag = "Piece";
             // The clones come after "a" and "b", the cloned root before its child, so renaming
             // them "z" and "y" gives "abzy", which sorting by name would not.
             Ref<GameObject> copy = Instantiate(o[0], Vector3::zero(), Quaternion::identity());
             copy->name = "z";
             copy->transform()->GetChild(0)->gameObject()->name = "y";
         },
         "abzy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts in an empty world, so objects of the row before cannot show up in its
        // lookups.
        Player::ResetWorld();
        Objects objects = Make(c.tagged);
        c.change(objects);
        if (c.frameAfter) {
            Frame();
        }
        const auto found = GameObject::FindGameObjectsWithTag("Piece");
        EXPECT_EQ(Names(found), c.found);
        // List, count and first match are separate lookups and must agree about the same change.
        EXPECT_EQ(GameObject::CountWithTag("Piece"), found.size());
        Ref<GameObject> first = GameObject::FindWithTag("Piece");
        // The first letter of the expected names is the first object; with no match both sides
        // would be empty text.
        EXPECT_EQ(first ? first->name : "", std::string(c.found).substr(0, 1));
    }
}

TEST_F(TagIndexTest, ManyRetagsAndDestroysKeepTheOrder) {
    // Enough churn that the index drops its empty places on the way.
    Objects objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(GameObject::Create(std::to_string(i)));
        objects.back()->tag = "Piece";
    }
    for (int i = 0; i < 300; ++i) {
        // Splits 300 objects by remainder: 100 are destroyed, 100 move to "Other" and 100 keep
        // their tag.
        if (i % 3 == 0) {
            Object::DestroyImmediate(objects[i]);
        } else if (i % 3 == 1) {
            objects[i]->tag = "Other";
        }
    }
    // Tagged again from the back: each finds its own place among the others.
    for (int i = 298; i >= 0; i -= 3) {
        // Runs through 298, 295 and so on down to 1, exactly the indices with remainder 1 that
        // were tagged "Other". Adding them in reverse shows that order comes from creation, not
        // from tagging.
        objects[i]->tag = "Piece";
    }
    std::string names;
    for (const auto& object : GameObject::FindGameObjectsWithTag("Piece")) {
        names += object->name + ",";
    }
    std::string all;
    for (int i = 0; i < 300; ++i) {
        // Expects every index not divisible by 3 in rising order: "1,2,4,5," and so on. The comma
        // keeps names such as 1 and 12 apart.
        all += i % 3 == 0 ? "" : std::to_string(i) + ",";
    }
    EXPECT_EQ(names, all);
    // The 100 kept and the 100 tagged again; "Other" ends up empty.
    EXPECT_EQ(GameObject::CountWithTag("Piece"), 200u);
    EXPECT_EQ(GameObject::CountWithTag("Other"), 0u);
    EXPECT_EQ(GameObject::FindWithTag("Piece")->name, "1");
}

TEST_F(TagIndexTest, TagReadsLikeItsText) {
    Ref<GameObject> object = GameObject::Create("a");
    EXPECT_EQ(object->tag, "Untagged");
    // The default tag is indexed like any other, so an object nobody has tagged can be counted.
    EXPECT_EQ(GameObject::CountWithTag("Untagged"), 1u);
    // Compared before and after, since only its growth matters here, not its starting value.
    const std::uint64_t before = GameObject::TagVersion();
    object->tag = "Untagged";
    EXPECT_EQ(GameObject::TagVersion(), before) << "the same text is no change";
    object->tag = "MainCamera";
    EXPECT_GT(GameObject::TagVersion(), before);
    EXPECT_TRUE(object->CompareTag("MainCamera"));
    EXPECT_EQ(object->transform()->tag(), "MainCamera");
    EXPECT_EQ(GameObject::CountWithTag("Untagged"), 0u);
}

TEST_F(TagIndexTest, ChildrenVersionGrowsWithEveryChildChange) {
    Ref<GameObject> parent = GameObject::Create("parent");
    Ref<GameObject> a = GameObject::Create("a");
    Ref<GameObject> b = GameObject::Create("b");
    // The reference stays valid because the parent is never destroyed in this test.
    Transform& children = *parent->transform();
    // Each step is measured against the value after the one before, so a change that leaves the
    // version alone is caught. The steps depend on their order: "b" can move ahead only while "a"
    // is a sibling, and it must still be a child when it is destroyed.
    std::uint64_t seen = children.childrenVersion();
    const std::function<void()> changes[] = {
        [&] { a->transform()->SetParent(parent->transform()); },
        [&] { b->transform()->SetParent(parent->transform()); },
        [&] { b->transform()->SetAsFirstSibling(); },
        [&] { a->transform()->SetParent(Ref<Transform>()); },
        [&] { Object::DestroyImmediate(b); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_GT(children.childrenVersion(), seen);
        seen = children.childrenVersion();
    }
}
