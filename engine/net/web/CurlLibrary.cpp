// The browser carries HTTP with its own fetch (web/HttpTransport.cpp): there is no transfer
// library to load, and nothing is forwarded here.
