/*
 * Checks the value node that scripts are built from: a named variant holding an integer, float,
 * string, binary data or a table of further values. Setting one type discards the content of
 * another. Tables are searched by index or name, and copies are deep, even when source and target
 * lie inside each other.
 */
#include "Sys/NSysScriptValue.h"

#include <gtest/gtest.h>

#include <string>

#include "Sys/NSysScript.h"

namespace {

// The names of a table's entries, in order.
std::string Names(const NSysScriptValue& table)
{
    std::string names;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        names += std::string(table.ChildAt(i)->GetName());
    return names;
}

NSysScriptValue Named(const char* name)
{
    NSysScriptValue value;
    value.SetName(name);
    return value;
}

}  // namespace

TEST(NSysScriptValue, SettersReplaceTheContent)
{
    NSysScriptValue value;
    EXPECT_EQ(value.GetType(), NSysScriptValue::kInteger);
    value.SetString("text");
    EXPECT_EQ(value.GetType(), NSysScriptValue::kString);
    // The argument points into the string being replaced, so it must be copied before the old text
    // is released.
    value.SetString(value.GetString());
    EXPECT_STREQ(value.GetString(), "text");
    const uint8_t bytes[] = {9, 8};
    value.SetBinary(bytes, 2);
    EXPECT_EQ(value.GetLength(), 2);
    EXPECT_STREQ(value.GetString(), "");
    value.AppendChild();
    EXPECT_EQ(value.GetType(), NSysScriptValue::kTable);
    EXPECT_EQ(value.GetLength(), 0);
    value.SetFloat(2.5f);
    EXPECT_EQ(value.GetCount(), 0);
    EXPECT_EQ(value.GetFloat(), 2.5f);
    // There is no conversion between types: a float of 2.5 reads as integer 0.
    EXPECT_EQ(value.GetInteger(), 0);
    value.Clear();
    EXPECT_EQ(value.GetType(), NSysScriptValue::kInteger);
    EXPECT_EQ(value.GetInteger(), 0);
}

TEST(NSysScriptValue, ChildrenByIndexAndName)
{
    NSysScript script;
    NSysScriptValue table(&script);
    EXPECT_EQ(table.ChildAt(0), nullptr);
    for (const char* name : {"a", "B", "b"})
        table.AppendChild()->SetName(name);
    EXPECT_EQ(table.ChildAt(0)->GetOwner(), &script);
    // The search ignores case and returns the first match, so "b" finds "B".
    EXPECT_EQ(table.FindChild("b"), table.ChildAt(1));
    EXPECT_EQ(table.FindChild("c"), nullptr);
    EXPECT_EQ(table.ChildAt(3), nullptr);
    EXPECT_EQ(table.ChildAt(-1), nullptr);

    NSysScriptValue* held = table.ChildAt(1);
    table.InsertChild(Named("x"), 1);
    table.InsertChild(Named("y"), -1);
    table.InsertChild(Named("z"), 7);
    table.InsertChild(Named("w"), -2);
    // Index -1 appends, and other indices outside the table insert at the front. From aBb the
    // steps are axBb, axBby, zaxBby and wzaxBby.
    EXPECT_EQ(Names(table), "wzaxBby");
    // Insertions do not move existing entries in memory, so a held pointer stays valid.
    EXPECT_EQ(table.ChildAt(4), held);
    // Named made this value without an owner; the inserted copy takes that of the table.
    EXPECT_EQ(table.ChildAt(0)->GetOwner(), &script);

    EXPECT_TRUE(table.RemoveChild(held));
    NSysScriptValue stranger;
    EXPECT_FALSE(table.RemoveChild(&stranger));
    EXPECT_EQ(Names(table), "wzaxby");
    while (table.GetCount() > 0)
        table.RemoveChild(table.ChildAt(0));
    // Removing the last entry also gives back the memory blocks of the table.
    EXPECT_EQ(table.GetTable()->BlockCount(), 0);
}

TEST(NSysScriptValue, CopiesAreDeepAndMayComeFromInside)
{
    NSysScriptValue table;
    table.SetName("T");
    table.AppendChild()->SetString("one");
    NSysScriptValue* inner = table.AppendChild();
    inner->SetName("Inner");
    inner->AppendChild()->SetInteger(2);

    NSysScriptValue copy;
    copy.Copy(table);
    EXPECT_STREQ(copy.GetName(), "T");
    table.ChildAt(0)->SetString("changed");
    EXPECT_STREQ(copy.ChildAt(0)->GetString(), "one");
    EXPECT_EQ(copy.FindChild("inner")->ChildAt(0)->GetInteger(), 2);

    // Into itself, from its own entry, and of itself into itself.
    table.InsertChild(table, 0);
    EXPECT_EQ(table.GetCount(), 3);
    EXPECT_EQ(table.ChildAt(0)->GetCount(), 2);
    // The source is destroyed when inner drops its table, so its content must be taken first.
    inner->Copy(*inner->ChildAt(0));
    EXPECT_EQ(inner->GetInteger(), 2);
    table.Copy(*table.ChildAt(0));
    // Entry 0 was the earlier copy with two entries, and its Inner is still a table because it was
    // copied before inner changed.
    EXPECT_EQ(table.GetCount(), 2);
    // Contains looks below the direct entries, at any depth tested here.
    EXPECT_TRUE(table.Contains(table.ChildAt(1)->ChildAt(0)));
    EXPECT_FALSE(table.Contains(&copy));
}
