#pragma once
// Where the filter switch's lines go: the link, which so learns each line's text and the
// switch it belongs to.

namespace tarvik {

class LineWriter {
public:
    virtual ~LineWriter() = default;
    // Hands over one zero-terminated line; what becomes of it is the writer's to tell.
    virtual void WriteLine(const char* text) = 0;
};

}  // namespace tarvik
