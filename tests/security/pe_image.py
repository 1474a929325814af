"""Reading what a Windows executable (32-bit or 64-bit) asks of the loader: its DLLs, sections and resources."""
import struct

IMAGE_SCN_MEM_SHARED = 0x10000000
IMAGE_SCN_MEM_EXECUTE = 0x20000000
IMAGE_SCN_MEM_WRITE = 0x80000000
RT_MANIFEST = 24
DIRECTORY_IMPORT, DIRECTORY_RESOURCE, DIRECTORY_DELAY_IMPORT = 1, 2, 13
MACHINE_I386, MACHINE_AMD64 = 0x14C, 0x8664
# Where the count of data directories lies in the optional header, by its magic: PE32 or PE32+.
DIRECTORY_COUNT_OFFSET = {0x10B: 92, 0x20B: 108}


class Section:
    def __init__(self, name, virtual_address, virtual_size, raw_offset, raw_size, characteristics):
        self.name = name
        self.virtual_address = virtual_address
        self.virtual_size = virtual_size
        self.raw_offset = raw_offset
        self.raw_size = raw_size
        self.characteristics = characteristics

    @property
    def shared(self):
        return bool(self.characteristics & IMAGE_SCN_MEM_SHARED)

    @property
    def writable(self):
        return bool(self.characteristics & IMAGE_SCN_MEM_WRITE)


class PeImage:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        if self.data[:2] != b"MZ":
            raise ValueError(f"{path}: no MZ header")
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path}: no PE signature")
        self.machine, section_count = struct.unpack_from("<HH", self.data, pe + 4)
        optional_size = struct.unpack_from("<H", self.data, pe + 20)[0]
        optional = pe + 24
        magic = struct.unpack_from("<H", self.data, optional)[0]
        if magic not in DIRECTORY_COUNT_OFFSET:
            raise ValueError(f"{path}: neither a PE32 nor a PE32+ image (magic {magic:#x})")
        self.dll_characteristics = struct.unpack_from("<H", self.data, optional + 70)[0]
        count_offset = DIRECTORY_COUNT_OFFSET[magic]
        directory_count = struct.unpack_from("<I", self.data, optional + count_offset)[0]
        self.directories = [struct.unpack_from("<II", self.data, optional + count_offset + 4 + 8 * i)
                            for i in range(directory_count)]
        self.sections = []
        table = optional + optional_size
        for i in range(section_count):
            raw = struct.unpack_from("<8sIIII12xI", self.data, table + 40 * i)
            name = raw[0].rstrip(b"\0").decode("latin-1")
            self.sections.append(Section(name, raw[2], raw[1], raw[4], raw[3], raw[5]))

    def offset_of(self, rva):
        for s in self.sections:
            if s.virtual_address <= rva < s.virtual_address + max(s.virtual_size, s.raw_size):
                return s.raw_offset + rva - s.virtual_address
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def text_at(self, rva):
        start = self.offset_of(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("latin-1")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def imported_dlls(self):
        """DLLs the loader maps at start, by name."""
        return self._descriptor_names(DIRECTORY_IMPORT, "<IIIII", 3)

    def delay_loaded_dlls(self):
        """DLLs the program's first call into them maps, by name, with the same search order."""
        return self._descriptor_names(DIRECTORY_DELAY_IMPORT, "<8I", 1)

    def _descriptor_names(self, directory, layout, name_field):
        """Names from a zero-ended array of import descriptors of the given layout."""
        rva, _ = self.directory(directory)
        names = []
        if rva == 0:
            return names
        at = self.offset_of(rva)
        while True:
            descriptor = struct.unpack_from(layout, self.data, at)
            if not any(descriptor):
                return names
            names.append(self.text_at(descriptor[name_field]))
            at += struct.calcsize(layout)

    def resources(self, type_id):
        """The raw bytes of every resource of one numeric type."""
        rva, size = self.directory(DIRECTORY_RESOURCE)
        if rva == 0:
            return []
        root = self.offset_of(rva)

        def entries(directory_offset):
            named, numbered = struct.unpack_from("<HH", self.data, directory_offset + 12)
            for i in range(named + numbered):
                name, target = struct.unpack_from("<II", self.data, directory_offset + 16 + 8 * i)
                yield name, bool(target & 0x80000000), root + (target & 0x7FFFFFFF)

        found = []

        def collect(directory_offset):
            for _, is_directory, target in entries(directory_offset):
                if is_directory:
                    collect(target)
                else:
                    data_rva, data_size = struct.unpack_from("<II", self.data, target)
                    start = self.offset_of(data_rva)
                    found.append(self.data[start:start + data_size])

        for name, is_directory, target in entries(root):
            if name == type_id and is_directory:
                collect(target)
        return found
