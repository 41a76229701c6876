#include "KorvantCore/util/ZYQ_Vector.h"

#include "KorvantCore/util/ZYQ_ScalarVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes its number into a log when it is destroyed.
class Tracked {
public:
    Tracked(int number, std::vector<int>* log) : number_(number), log_(log) {}
    Tracked(const Tracked&) = default;
    Tracked(Tracked&& other) noexcept : number_(other.number_), log_(other.log_) {
        other.log_ = nullptr;
    }
    Tracked& operator=(const Tracked&) = delete;
    ~Tracked() {
        if (log_)
            log_->push_back(number_);
    }

private:
    int number_;
    std::vector<int>* log_;
};

} // namespace

TEST(ZYQ_Vector, GrowsByAQuarterPlusTwo) {
    ZYQ_Vector<std::string> items;
    std::vector<std::uint32_t> capacities;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(items.append(std::string(40, static_cast<char>('a' + i))), std::uint32_t(i + 1));
        if (capacities.empty() || capacities.back() != items.getCapacity())
            capacities.push_back(items.getCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::uint32_t>{2, 4, 7, 10}));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(items[i], std::string(40, static_cast<char>('a' + i)));
}

TEST(ZYQ_Vector, DestroysFromTheLastToTheFirst) {
    std::vector<int> log;
    {
        ZYQ_Vector<Tracked> items;
        for (int i = 1; i <= 5; ++i)
            items.append(Tracked(i, &log));
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<int>{5, 4, 3, 2, 1}));

    log.clear();
    ZYQ_Vector<Tracked> items;
    items.append(Tracked(1, &log));
    items.append(Tracked(2, &log));
    items.clear();
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    EXPECT_EQ(items.getCapacity(), 2u);
}

TEST(ZYQ_Vector, AppendingItsOwnElementWhileFull) {
    ZYQ_Vector<std::string> items;
    items.append(std::string(100, 'p'));
    items.append("q");
    ASSERT_EQ(items.getCount(), items.getCapacity());
    items.append(items[0]);
    EXPECT_EQ(items[2], std::string(100, 'p'));
}

TEST(ZYQ_Vector, CopiesOfVectorsOfIntVectors) {
    ZYQ_Vector<ZYQ_IntVector> faces;
    for (int face = 0; face < 3; ++face) {
        ZYQ_IntVector indices;
        for (int i = 0; i < 3; ++i)
            indices.append(face * 3 + i);
        faces.append(indices);
    }
    ZYQ_Vector<ZYQ_IntVector> copy(faces);
    EXPECT_EQ(copy.getCapacity(), 3u);
    faces[1][0] = -1;
    EXPECT_EQ(copy[1][0], 3);
    EXPECT_EQ(copy[2][2], 8);

    ZYQ_Vector<ZYQ_IntVector> assigned;
    assigned = copy;
    ZYQ_Vector<ZYQ_IntVector>& alias = assigned;
    assigned = alias;
    EXPECT_EQ(assigned[2][1], 7);
}
