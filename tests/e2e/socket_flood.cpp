// Plays a stranger on the running program's local socket: connects to the
// socket at argv[1] and writes argv[2] megabytes of one endless line.
// Prints how many bytes went out. Exit status 0 when the program closed the
// connection before all of it was written, 1 when it took everything,
// 2 when no connection could be made.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char* argv[]) {
  if (argc != 3) return 2;
  ::signal(SIGPIPE, SIG_IGN);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, argv[1], sizeof addr.sun_path - 1);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    std::printf("no connection: %s\n", std::strerror(errno));
    return 2;
  }
  timeval wait{10, 0};  // a program that neither reads nor closes counts as taking it all
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  const long long total = std::atoll(argv[2]) << 20;
  const std::string block(1 << 16, 'x');
  long long sent = 0;
  while (sent < total) {
    const ssize_t n = ::write(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sent += n;
  }
  std::printf("%lld bytes written\n", sent);
  return sent < total && errno != EAGAIN ? 0 : 1;
}
