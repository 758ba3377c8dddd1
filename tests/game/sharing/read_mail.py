# Reads a mail file with Python's email module and prints its subject, whether the body is
# plain text, and the attachment's name, type and SHA-256.
import email
import email.policy
import hashlib
import sys

with open(sys.argv[1], "rb") as source:
    message = email.message_from_binary_file(source, policy=email.policy.default)
print("subject:", message["subject"])
print("body:", message.get_body(preferencelist=("plain",)).get_content().strip())
for part in message.iter_attachments():
    data = part.get_payload(decode=True)
    print("attachment:", part.get_filename(), part.get_content_type(),
          hashlib.sha256(data).hexdigest())
