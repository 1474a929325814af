"""A DNS server stand-in for the line health tests, run in the peer namespace: on each ADDRESS:MODE given it
answers every question on UDP port 53, "answer" with an address (NOERROR), "servfail" as a resolver whose upstream
does not answer. It writes READY_FILE once it listens, and ends when the namespace goes (or on SIGTERM)."""
import selectors
import socket
import struct
import sys
from pathlib import Path

ANSWER_ADDRESS = bytes([192, 0, 2, 80])


def reply(query, mode):
    if len(query) < 12:
        return None
    ident, flags, questions = struct.unpack(">HHH", query[:6])
    if flags & 0x8000 or questions != 1:
        return None
    end = 12
    while end < len(query) and query[end] != 0:
        end += 1 + query[end]
    question = query[12:end + 5]
    if mode == "servfail":
        return struct.pack(">HHHHHH", ident, 0x8182, 1, 0, 0, 0) + question
    record = b"\xc0\x0c" + struct.pack(">HHIH", 1, 1, 60, 4) + ANSWER_ADDRESS
    return struct.pack(">HHHHHH", ident, 0x8180, 1, 1, 0, 0) + question + record


def main():
    ready_file, listens = Path(sys.argv[1]), sys.argv[2:]
    selector = selectors.DefaultSelector()
    for listen in listens:
        address, mode = listen.split(":")
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.bind((address, 53))
        selector.register(sock, selectors.EVENT_READ, mode)
    ready_file.write_text("ready")
    while True:
        for key, _ in selector.select():
            query, sender = key.fileobj.recvfrom(512)
            answer = reply(query, key.data)
            if answer:
                key.fileobj.sendto(answer, sender)


if __name__ == "__main__":
    main()
