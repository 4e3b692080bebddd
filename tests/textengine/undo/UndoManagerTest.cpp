// The generic undo stack over trivial items that log what the stack asks of them.
#include "textengine/undo/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Shared record of one test: items append to it in the order the stack calls them, so one vector
// shows the order across several items.
struct Log {
    std::vector<std::string> calls;
};

// An item that changes nothing and only records finish, undo and redo. Whether it can be undone is
// fixed at construction, while the redoable and fail flags are public so a test can flip them
// after the item is on the stack.
class Trivial : public UndoItemInterface {
public:
    Trivial(std::string name, Log& log, bool undoable = true) : name_(std::move(name)), log_(log), undoable_(undoable) {}
    void finish() override { log_.calls.push_back("finish " + name_); }
    QString getUndoName() const override { return QString::fromStdString(name_); }
    bool isRedoable() const override { return redoable; }
    bool isUndoable() const override { return undoable_; }
    void redo() override {
        // Logged before the throw, so a call that fails still leaves its entry; undo does the
        // same.
        log_.calls.push_back("redo " + name_);
        if (failRedo)
            throw std::runtime_error("redo");
    }
    void undo() override {
        log_.calls.push_back("undo " + name_);
        if (failUndo)
            throw std::runtime_error("undo");
    }
    bool redoable = true;
    bool failUndo = false;
    bool failRedo = false;

private:
    std::string name_;
    // Held by reference, so the tests declare the Log before the stack that calls the items.
    Log& log_;
    bool undoable_;
};

// A stack whose push is overridden: counts the pushes it receives, redo's included.
class CountingStack : public UndoManager {
public:
    using UndoManager::UndoManager;
    // Counts first, then hands the item to the base, so the stack behaves as usual.
    void push(Item item) override {
        ++pushes;
        UndoManager::push(std::move(item));
    }
    int pushes = 0;
};

// Joins the undo names with commas, oldest first. peek(0) is the newest item, so the walk runs
// from size - 1 down to 0; after pushing A then B it gives "A,B". Redo items do not appear.
std::string names(const UndoManager& s) {
    std::string out;
    for (int i = s.getStackSize() - 1; i >= 0; --i) {
        out += s.peek(i)->getUndoName().toStdString();
        if (i)
            out += ",";
    }
    return out;
}

struct StackRow {
    const char* name;
    // Passed to the constructor. A limit of n leaves room for n + 1 items, and a negative one
    // removes nothing.
    int limit;
    std::function<void(UndoManager&, Log&)> steps;
    std::string stack; // oldest first
    std::string undoName, redoName;
    bool undoable, redoable;
};

// Returns the concrete type rather than the interface, so a test can keep the pointer and set the
// flags later.
std::shared_ptr<Trivial> item(const char* n, Log& log, bool undoable = true) {
    return std::make_shared<Trivial>(n, log, undoable);
}

TEST(UndoStack, Rows) {
    const std::vector<StackRow> rows = {
        {"empty stack", -1, [](UndoManager&, Log&) {}, "", "", "", false, false},
        {"limit 0: B over A keeps only B, redo gone", 0,
         [](UndoManager& s, Log& l) {
             s.push(item("X", l));
             s.undo(); // X is the redo item
             s.push(item("A", l));
             s.push(item("B", l)); // removing A empties the stack
         },
         "B", "B", "", true, false},
        {"limit -5 stores -1: nothing removed", -5,
         [](UndoManager& s, Log& l) {
             for (const char* n : {"1", "2", "3", "4", "5"})
                 s.push(item(n, l));
         },
         "1,2,3,4,5", "5", "", true, false},
        {"limit 2 on five items removes the two oldest", -1,
         [](UndoManager& s, Log& l) {
             for (const char* n : {"1", "2", "3", "4", "5"})
                 s.push(item(n, l));
             // The new limit takes effect at once, without waiting for a push: five items with
             // limit 2 leave three.
             s.setStackLimit(2);
         },
         "3,4,5", "5", "", true, false},
        {"A, B, undo, undo, redo: A back, B waits", -1,
         [](UndoManager& s, Log& l) {
             s.push(item("A", l));
             s.push(item("B", l));
             s.undo();
             s.undo();
             // The item undone last is redone first: B was undone before A, so A returns and B is
             // still waiting.
             s.redo();
         },
         "A", "A", "B", true, true},
        {"A, B, C, three undos, three redos: all back", -1,
         [](UndoManager& s, Log& l) {
             for (const char* n : {"A", "B", "C"})
                 s.push(item(n, l));
             for (int i = 0; i < 3; ++i)
                 s.undo();
             for (int i = 0; i < 3; ++i)
                 s.redo();
         },
         "A,B,C", "C", "", true, false},
        {"undone beyond the limit: the first undone goes", 1,
         [](UndoManager& s, Log& l) {
             s.push(item("A", l));
             s.undo();
             // B and C both fit under limit 1, and A stays the redo item through both pushes.
             s.push(item("B", l));
             s.push(item("C", l));
             s.undo();
             s.undo(); // A, C, B wait; two fit
             s.redo();
             s.redo();
             // Only B and C were still waiting, so this third redo finds nothing and leaves the
             // stack as it is.
             s.redo();
         },
         "B,C", "C", "", true, false},
        {"after an undo names the new top and the undone", -1,
         [](UndoManager& s, Log& l) {
             s.push(item("A", l));
             s.push(item("B", l));
             s.undo();
         },
         "A", "A", "B", true, true},
        {"a push keeps the redo item", -1,
         [](UndoManager& s, Log& l) {
             s.push(item("A", l));
             s.push(item("B", l));
             s.undo();
             s.push(item("C", l));
         },
         "A,C", "C", "B", true, true},
        {"not undoable top vanishes, redo items with it", -1,
         [](UndoManager& s, Log& l) {
             s.push(item("A", l));
             s.push(item("B", l));
             s.push(item("D", l));
             s.undo();
             s.undo(); // D and B wait
             // E sits on top of A until the next push, which takes it off before adding C.
             s.push(item("E", l, false));
             s.push(item("C", l));
         },
         "A,C", "C", "", true, false},
        {"lone not-undoable top keeps the redo item", -1,
         [](UndoManager& s, Log& l) {
             s.push(item("B", l));
             s.undo();
             // Unlike the row above, E has no item beneath it; C still replaces it, but B survives
             // as the redo item.
             s.push(item("E", l, false));
             s.push(item("C", l));
         },
         "C", "C", "B", true, true},
        {"undo on an empty stack does nothing", -1, [](UndoManager& s, Log&) { s.undo(); }, "", "", "", false,
         false},
        {"redo refused while the item says so", -1,
         [](UndoManager& s, Log& l) {
             auto a = item("A", l);
             // Set through the kept pointer. The undo still goes through, and the redo name stays
             // "A" although isRedoable answers false.
             a->redoable = false;
             s.push(a);
             s.undo();
         },
         "", "", "A", false, false},
    };
    for (const StackRow& row : rows) {
        SCOPED_TRACE(row.name);
        Log log;
        // Each row gets a fresh log and stack, so no row depends on an earlier one.
        UndoManager stack(row.limit);
        row.steps(stack, log);
        EXPECT_EQ(names(stack), row.stack);
        EXPECT_EQ(stack.getUndoName().toStdString(), row.undoName);
        EXPECT_EQ(stack.getRedoName().toStdString(), row.redoName);
        EXPECT_EQ(stack.isUndoable(), row.undoable);
        EXPECT_EQ(stack.isRedoable(), row.redoable);
    }
}

TEST(UndoStack, Limit128Keeps129) {
    Log log;
    UndoManager stack(128);
    // Items "0" to "129" are pushed; the last push makes 130, one over the 129 that fit, so only
    // "0" is dropped.
    for (int i = 0; i < 130; ++i)
        stack.push(std::make_shared<Trivial>(std::to_string(i), log));
    EXPECT_EQ(stack.getStackSize(), 129);
    // Index 128 is the oldest of 129 items.
    EXPECT_EQ(stack.peek(128)->getUndoName(), QStringLiteral("1"));
    EXPECT_EQ(stack.getStackLimit(), 128);
}

TEST(UndoStack, PeekOutsideIsNone) {
    Log log;
    UndoManager stack(-1);
    EXPECT_EQ(stack.peek(0), nullptr);
    stack.push(item("A", log));
    EXPECT_EQ(stack.peek(1), nullptr);
    EXPECT_EQ(stack.peek(-1), nullptr);
    stack.push(nullptr);
    EXPECT_EQ(stack.getStackSize(), 1) << "a none item is ignored";
}

TEST(UndoStack, CallOrder) {
    Log log;
    UndoManager stack(-1);
    stack.push(item("A", log));
    stack.push(item("B", log));
    stack.undo();
    stack.undo();
    stack.redo();
    stack.redo();
    // A push finishes the item it covers, so pushing A onto the empty stack logs nothing and
    // pushing B logs "finish A". An undo finishes the top item before undoing it. A redo runs the
    // item first and then pushes it, which is why "redo B" comes before the last "finish A".
    const std::vector<std::string> expected = {"finish A", "finish B", "undo B", "finish A",
                                               "undo A",   "redo A",   "redo B", "finish A"};
    EXPECT_EQ(log.calls, expected);
}

TEST(UndoStack, RedoPushIsVirtual) {
    Log log;
    CountingStack stack(-1);
    stack.push(item("A", log));
    stack.undo();
    stack.redo();
    // One push comes from the test and one from redo.
    EXPECT_EQ(stack.pushes, 2) << "redo's push reaches the override";
}

TEST(UndoStack, FailingItems) {
    Log log;
    UndoManager stack(-1);
    auto a = item("A", log);
    a->failUndo = true;
    stack.push(a);
    // The exception passes through to the caller, and the item has already been taken off the
    // stack by then.
    EXPECT_THROW(stack.undo(), std::runtime_error);
    EXPECT_EQ(stack.getStackSize(), 0) << "it left the stack";
    EXPECT_FALSE(stack.isRedoable()) << "and did not become the redo item";

    auto b = item("B", log);
    b->failRedo = true;
    stack.push(b);
    stack.undo();
    EXPECT_THROW(stack.redo(), std::runtime_error);
    EXPECT_EQ(stack.getRedoName(), QStringLiteral("B")) << "stays the redo item";
    EXPECT_EQ(stack.getStackSize(), 0) << "not pushed";
    // The stack holds the same object, so clearing the flag here lets the next redo succeed.
    b->failRedo = false;
    stack.redo();
    EXPECT_EQ(stack.getUndoName(), QStringLiteral("B")) << "redone once it can be";
}

TEST(UndoStack, ClearKeepsTheLimit) {
    Log log;
    UndoManager stack(1);
    stack.push(item("A", log));
    stack.push(item("B", log));
    // Leaves A on the stack and B waiting for redo, so clear has both sides to empty.
    stack.undo();
    stack.clear();
    EXPECT_EQ(stack.getStackSize(), 0);
    EXPECT_FALSE(stack.isRedoable());
    EXPECT_EQ(stack.getCurrentItem(), nullptr);
    EXPECT_EQ(stack.getStackLimit(), 1);
}

} // namespace
